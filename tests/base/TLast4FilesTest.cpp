/*
 * Checks the recent-files list, which keeps at most four absolute, normalised paths, newest first.
 * AddFile moves a path it already holds to the top instead of adding it twice, compares names with
 * case, and emits changed once per call. Save writes the entries as File0 to File3 under
 * RecentFiles and deletes the values it no longer needs. Load skips empty values and anything past
 * File3, and emits changed once. MenuCaption numbers each entry and doubles its ampersands, and
 * PathFromCaption turns a caption back into the path.
 */
#include "base/TLast4Files.h"
#include "base/TQDRegIniFile.h"

#include "common/TestSupport.h"
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TLast4FilesTest : public ::testing::Test {
protected:
    // Keeps the settings in a folder of their own for as long as each test runs.
    ScopedSettingsFolder settings_;
};

TEST_F(TLast4FilesTest, NewestFirstAndAtMostFour) {
    TLast4Files last;
    int changes = 0;
    // Counts the changed signals. Five adds give five signals, including the add that pushes the
    // oldest entry out.
    QObject::connect(&last, &TLast4Files::changed, [&] { ++changes; });
    for (const char* p : {"/d/1.lab", "/d/2.lab", "/d/3.lab", "/d/4.lab", "/d/5.lab"})
        last.AddFile(p);
    EXPECT_EQ(last.Files(), QStringList({"/d/5.lab", "/d/4.lab", "/d/3.lab", "/d/2.lab"}));
    EXPECT_EQ(changes, 5);

    // Saved again: one entry, moved to the top.
    last.AddFile("/d/3.lab");
    // The path normalises to /d/5.lab, so it moves that entry to the top. Trace: after 3 the list
    // is 3,5,4,2; after this line it is 5,3,4,2.
    last.AddFile("/d/x/../5.lab");
    EXPECT_EQ(last.Files(), QStringList({"/d/5.lab", "/d/3.lab", "/d/4.lab", "/d/2.lab"}));

    // Names differing by case are different files.
    last.AddFile("/d/A.lab");
    last.AddFile("/d/a.lab");
    // A and a stay two entries. Adding them pushes 4 and 2 off the end of the four slots.
    EXPECT_EQ(last.Files(), QStringList({"/d/a.lab", "/d/A.lab", "/d/5.lab", "/d/3.lab"}));

    // A relative path is kept as the absolute one.
    last.AddFile("rel.lab");
    // A relative path is resolved against the working directory at the time it is added.
    EXPECT_EQ(last.Files().first(), QDir::current().absoluteFilePath("rel.lab"));
}

TEST_F(TLast4FilesTest, SaveAndLoad) {
    TLast4Files last;
    for (const char* p : {"/d/1.lab", "/d/2.lab", "/d/3.lab", "/d/4.lab", "/d/5.lab"})
        last.AddFile(p);
    last.Save();
    // File0 holds the newest entry. After 1 to 5 the list is 5,4,3,2, so the oldest kept entry,
    // /d/2.lab, sits in File3.
    EXPECT_EQ(Settings().ReadString("RecentFiles", "File3", "-"), "/d/2.lab");

    // Fewer entries delete the values they no longer need.
    TLast4Files shorter;
    shorter.AddFile("/d/only.lab");
    shorter.Save();
    // Saving one entry leaves only File0; the File1 to File3 values from the earlier save are
    // deleted.
    EXPECT_EQ(Settings().ReadValueNames("RecentFiles"), QStringList{"File0"});

    // Empty entries and values beyond File3 are not loaded.
    Settings().WriteString("RecentFiles", "File1", "");
    Settings().WriteString("RecentFiles", "File2", "/d/Two.lab");
    Settings().WriteString("RecentFiles", "File4", "/d/extra.lab");
    ResetSettings();
    TLast4Files loaded;
    int changes = 0;
    QObject::connect(&loaded, &TLast4Files::changed, [&] { ++changes; });
    loaded.Load();
    // File0 is kept, the empty File1 is skipped, File2 follows with the gap closed, and File4 is
    // ignored.
    EXPECT_EQ(loaded.Files(), QStringList({"/d/only.lab", "/d/Two.lab"}));
    // The whole load emits a single changed signal, not one per entry.
    EXPECT_EQ(changes, 1);
}

TEST_F(TLast4FilesTest, MenuCaptions) {
    TLast4Files last;
    last.AddFile("/d/Tom & Jerry.lab");
    last.AddFile("/d/b.lab");
    // Captions count from 1 and carry an ampersand prefix. An ampersand in the path is doubled so
    // it shows as itself in a menu.
    EXPECT_EQ(last.MenuCaption(0), "&1 /d/b.lab");
    EXPECT_EQ(last.MenuCaption(1), "&2 /d/Tom && Jerry.lab");
    // An index with no entry gives an empty caption.
    EXPECT_EQ(last.MenuCaption(2), "");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(TLast4Files::PathFromCaption(last.MenuCaption(i)), last.Files()[i]);
    // The "&4 " prefix is dropped and each pair of ampersands becomes one, so &&&& becomes &&.
    EXPECT_EQ(TLast4Files::PathFromCaption("&4 /x/&&&&y"), "/x/&&y");
}

} // namespace
