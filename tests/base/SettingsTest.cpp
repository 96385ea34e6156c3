/*
 * Checks TQDRegIniFile, a registry-like settings store kept in one INI file per root. Its section
 * paths use backslash separators, and names match regardless of case but keep their first
 * spelling. The tests cover value conversion from text, escapes that let any string round-trip,
 * subtree erasure, sharing one file between objects and threads, tolerance of garbage, oversized
 * and unwritable files, file permissions, and the data-folder helpers. ScopedSettingsFolder gives
 * each test its own configuration folder. ResetSettings drops the global object, so the next
 * Settings() call reads the file again.
 */
#include "base/TMyMemIniFile.h"
#include "base/TQDRegIniFile.h"
#include "common/TestSupport.h"
#include "platform/AppError.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Each test gets its own configuration folder and a fresh settings object.
class SettingsTest : public ::testing::Test {
protected:
    // The file Settings() uses for the default root, placed in the test's configuration folder.
    QString FilePath() const { return settings_.Path() + "/Velmora/KartelloLabel/KartelloLabel.ini"; }
    ScopedSettingsFolder settings_;
};

TEST_F(SettingsTest, OneFileWithOneSectionPerKey) {
    EXPECT_EQ(SettingsFilePath(), FilePath());
    TQDRegIniFile& s = Settings();
    s.WriteString("", "Version", "Version 1.00");
    s.WriteInteger("Allgemein", "Gitterfarbe", 15790320);
    s.WriteBool("Allgemein", "Gitter", false);
    s.WriteFloat("Raster", "Gitterweite2", 0.5);
    s.WriteString("freedb\\Sites", "a", "C:\\x=y");
    s.WriteInteger("allgemein", "gitterFARBE", -1);
    // Root values sit under "[]", and sections appear in order of first write. The lowercase
    // rewrite updated Gitterfarbe in place, keeping its spelling. Booleans are stored as 0/1. A
    // backslash in a value is doubled, while "=" inside a value stays because the key ends at the
    // first "=".
    EXPECT_EQ(ReadFile(FilePath()), "[]\r\nVersion=Version 1.00\r\n\r\n"
                                    "[Allgemein]\r\nGitterfarbe=-1\r\nGitter=0\r\n\r\n"
                                    "[Raster]\r\nGitterweite2=0.5\r\n\r\n"
                                    "[freedb\\Sites]\r\na=C:\\\\x=y\r\n\r\n");

    // Another root is another file.
    SetSettingsRoot("Software\\Other\\Tool");
    // The root's last two path parts become folders, so a different root reads a different file in
    // which Version is missing.
    EXPECT_EQ(SettingsFilePath(), settings_.Path() + "/Other/Tool/KartelloLabel.ini");
    EXPECT_EQ(Settings().ReadString("", "Version", "-"), "-");
    SetSettingsRoot("Software\\Velmora\\KartelloLabel");
    EXPECT_EQ(Settings().ReadString("", "VERSION", "-"), "Version 1.00");
}

TEST_F(SettingsTest, ValuesConvertLikeTheirTextForms) {
    // ReadInteger accepts only complete integer text, so "yes", "12a", empty and "1e999" give the
    // default. ReadBool is true for any nonzero integer (2, 12, -3), false only for 0, and the
    // default otherwise. ReadFloat also accepts a comma, so "1,5" gives 1.5, but it gives the
    // default for an overflowing "1e999".
    WriteFile(settings_.File("s.ini"), "[V]\r\ntwo=2\r\nyes=yes\r\ncomma=1,5\r\nint=12\r\nneg=-3\r\nbad=12a\r\n"
                                       "empty=\r\nhuge=1e999\r\nzero=0\r\n");
    TQDRegIniFile s(settings_.File("s.ini"));
    // asBool: 1 true, 0 false, -1 the default.
    struct Case {
        const char* name;
        int asInt;
        int asBool;
        double asFloat;
    } cases[] = {
        {"two", 2, 1, 2},   {"zero", 0, 0, 0},   {"yes", 7, -1, 7.5},   {"comma", 7, -1, 1.5}, {"int", 12, 1, 12},
        {"neg", -3, 1, -3}, {"bad", 7, -1, 7.5}, {"empty", 7, -1, 7.5}, {"huge", 7, -1, 7.5},  {"missing", 7, -1, 7.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.ReadInteger("V", c.name, 7), c.asInt) << c.name;
        for (bool dflt : {false, true})
            EXPECT_EQ(s.ReadBool("v", c.name, dflt), c.asBool < 0 ? dflt : c.asBool == 1) << c.name;
        EXPECT_DOUBLE_EQ(s.ReadFloat("V", c.name, 7.5), c.asFloat) << c.name;
    }
    EXPECT_EQ(s.ReadString("Missing", "x", "dflt"), "dflt");

    s.WriteBool("W", "b", true);
    // INT_MIN written and read back, the one value whose negation overflows.
    s.WriteInteger("W", "i", -2147483647 - 1);
    EXPECT_EQ(s.ReadString("W", "b", "-"), "1");
    EXPECT_EQ(s.ReadInteger("W", "i", 0), -2147483647 - 1);
}

TEST_F(SettingsTest, FloatsDoNotDependOnTheLocale) {
    const QLocale before;
    // Written under a German locale and read back under an English one after a reload, so the
    // stored text must use a point whatever the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Settings().WriteFloat("Drucker", "OffsetX", 1.5);
    Settings().WriteFloat("Drucker", "OffsetY", -0.1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ResetSettings();
    EXPECT_EQ(Settings().ReadString("Drucker", "OffsetX", "-"), "1.5");
    EXPECT_DOUBLE_EQ(Settings().ReadFloat("Drucker", "OffsetX", 0), 1.5);
    EXPECT_DOUBLE_EQ(Settings().ReadFloat("Drucker", "OffsetY", 0), -0.1);
    QLocale::setDefault(before);
}

// Section path components cannot hold a backslash: it separates them.
QString Section(int i, const QString& text) {
    // Backslashes are removed because they would split the section. The index keeps each section
    // distinct, even for empty or equal texts.
    return "S\\" + QString::number(i) + QString(text).remove(u'\\') + "x";
}

TEST_F(SettingsTest, AnyStringReadsBackAsWritten) {
    // Covers INI syntax characters, backslash and percent escapes, every line-break form, NUL,
    // unpaired surrogates and a BOM. Each string is stored both as a value name and as a value.
    QStringList texts = {"",
                         " blank around ",
                         "a=b=c",
                         "[Header]",
                         ";comment",
                         "=",
                         "\\",
                         "C:\\new\\temp\\u0041",
                         "\r\n",
                         "\r",
                         "line\nbreak",
                         "\t",
                         QString(QChar(0)),
                         QString(QChar(0xD800)) + "x",
                         QString(QChar(0xDC00)),
                         QStringLiteral("\U0001F600 \u00E9\u20AC"),
                         "100%",
                         "%0A%u0041",
                         QString(QChar(0xFEFF)) + "bom",
                         "]"};
    // And random code units, unpaired surrogates and control characters included.
    QRandomGenerator rng(1234);
    // 40 strings of 0 to 11 code units each. About one code unit in four is drawn from the whole
    // 16-bit range, the others from ASCII, control characters included.
    for (int i = 0; i < 40; ++i) {
        QString t;
        for (int n = rng.bounded(12); n > 0; --n)
            t += QChar(char16_t(rng.bounded(4) == 0 ? rng.bounded(0x10000) : rng.bounded(0x80)));
        texts << t;
    }
    const QString path = settings_.File("s.ini");
    {
        // The writer is destroyed at the end of this block, so the second object has to read
        // everything from the file.
        TQDRegIniFile s(path);
        for (int i = 0; i < texts.size(); ++i) {
            const QString section = Section(i, texts[i]);
            s.WriteString(section, texts[i], texts[i]);
            s.WriteString("Values", QString::number(i), texts[i]);
        }
    }
    TQDRegIniFile s(path);
    for (int i = 0; i < texts.size(); ++i) {
        const QString section = Section(i, texts[i]);
        EXPECT_EQ(s.ReadString(section, texts[i], "-"), texts[i]) << i;
        EXPECT_EQ(s.ReadString("Values", QString::number(i), "-"), texts[i]) << i;
        EXPECT_EQ(s.ReadValueNames(section), QStringList{texts[i]}) << i;
    }
}

TEST_F(SettingsTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    TQDRegIniFile& s = Settings();
    s.WriteString("freedb\\Sites", "Server1", "a");
    // The second write matches the first case-insensitively: it changes the value to "b" but keeps
    // the name "Server1" and the section spelling "freedb\\Sites".
    s.WriteString("FREEDB\\SITES", "SERVER1", "b");
    s.WriteString("FREEDB\\Proxy", "x", "c");
    s.WriteString("freedb", "UseProxy", "0");
    EXPECT_EQ(s.ReadValueNames("freedb\\sites"), QStringList{"Server1"});
    EXPECT_EQ(s.ReadString("freeDB\\sites", "server1", "-"), "b");
    // Children are listed in order of creation and in their first spelling, and the root lists
    // "freedb" only once.
    EXPECT_EQ(s.ReadSubSections("FreeDB"), QStringList({"Sites", "Proxy"}));
    EXPECT_EQ(s.ReadSubSections(""), QStringList{"freedb"});
    EXPECT_TRUE(ReadFile(FilePath()).contains("[freedb\\Proxy]"));

    // Sub-keys exist as parents of deeper keys; empty path parts are ignored.
    s.WriteString("Druckoption\\\\My Printer\\", "Druckstil", "2");
    EXPECT_TRUE(s.SectionExists("Druckoption"));
    EXPECT_TRUE(s.SectionExists("druckoption\\my printer"));
    EXPECT_FALSE(s.SectionExists("Druckoption\\Other"));
    EXPECT_EQ(s.ReadInteger("Druckoption\\My Printer", "Druckstil", 0), 2);
}

TEST_F(SettingsTest, EraseRemovesTheSubtreeAndKeepsTheParent) {
    TQDRegIniFile& s = Settings();
    s.WriteString("freedb", "Server", "srv");
    s.WriteString("freedb\\Sites", "1", "a");
    s.WriteString("freedb\\Sites\\Deep", "2", "b");
    s.WriteString("freedb\\SitesMore", "3", "c");
    s.WriteString("DateiNeu\\Vorlagen\\T1", "x", "1");
    // Erasing removes Sites and everything below it but not SitesMore, which only shares a prefix
    // of the name. Erasing a missing section does nothing.
    s.EraseSection("FREEDB\\sites");
    s.EraseSection("DateiNeu\\Vorlagen");
    s.EraseSection("Missing\\Section");

    ResetSettings(); // from the file
    TQDRegIniFile& r = Settings();
    EXPECT_FALSE(r.SectionExists("freedb\\Sites"));
    EXPECT_FALSE(r.SectionExists("freedb\\Sites\\Deep"));
    EXPECT_EQ(r.ReadString("freedb", "Server", "-"), "srv");
    EXPECT_EQ(r.ReadSubSections("freedb"), QStringList{"SitesMore"});
    // "DateiNeu" had no values of its own and still exists.
    EXPECT_TRUE(r.SectionExists("DateiNeu"));
    EXPECT_TRUE(r.ReadSubSections("DateiNeu").isEmpty());
}

TEST_F(SettingsTest, DeletingTheLastValueKeepsTheSection) {
    TQDRegIniFile& s = Settings();
    s.WriteString("RecentFiles", "File0", "/a.lab");
    // The second delete and the delete in an absent section are no-ops, and neither creates a
    // section.
    s.DeleteValue("recentfiles", "FILE0");
    s.DeleteValue("recentfiles", "FILE0");
    s.DeleteValue("Nothing", "x");
    ResetSettings();
    EXPECT_TRUE(Settings().SectionExists("RecentFiles"));
    EXPECT_FALSE(Settings().ValueExists("RecentFiles", "File0"));
    EXPECT_FALSE(Settings().SectionExists("Nothing"));
}

TEST_F(SettingsTest, TwoRunningCopiesShareTheirWrites) {
    const QString path = settings_.File("shared.ini");
    TQDRegIniFile a(path), b(path);
    // Alternating writes of the same length, faster than file times can tell apart.
    for (int i = 0; i < 20; ++i) {
        a.WriteInteger("S", "A" + QString::number(i), i);
        EXPECT_EQ(b.ReadInteger("S", "A" + QString::number(i), -1), i);
        b.WriteInteger("S", "Same", i % 10);
        EXPECT_EQ(a.ReadInteger("S", "Same", -1), i % 10);
        b.WriteInteger("S", "B" + QString::number(i), i);
    }
    TQDRegIniFile c(path);
    // A0–A19, B0–B19 and Same make 41 names.
    EXPECT_EQ(c.ReadValueNames("S").size(), 41);
    EXPECT_EQ(a.ReadInteger("S", "B19", -1), 19);
    b.EraseSection("S");
    EXPECT_FALSE(a.SectionExists("S"));
}

TEST_F(SettingsTest, ConcurrentWritersLoseNothing) {
    const QString path = settings_.File("shared.ini");
    // Each thread writes 40 keys through its own object. A total of 80 shows that neither writer
    // overwrote the other's file.
    auto writer = [&](const QString& prefix) {
        TQDRegIniFile s(path);
        for (int i = 0; i < 40; ++i)
            s.WriteInteger("S", prefix + QString::number(i), i);
    };
    std::thread t1(writer, QStringLiteral("a")), t2(writer, QStringLiteral("b"));
    t1.join();
    t2.join();
    TQDRegIniFile s(path);
    EXPECT_EQ(s.ReadValueNames("S").size(), 80);
    EXPECT_EQ(s.ReadInteger("S", "a39", -1), 39);
    EXPECT_EQ(s.ReadInteger("S", "b39", -1), 39);
}

TEST_F(SettingsTest, GarbageReadsAsDefaults) {
    QRandomGenerator rng(99);
    QByteArray random(4096, Qt::Uninitialized);
    for (char& c : random)
        c = char(rng.bounded(256));
    QByteArray deep = "[" + QByteArray("a\\").repeated(100000) + "]\nk=v\n";
    QByteArray many;
    for (int i = 0; i < 20000; ++i)
        many += "[" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
    // Random bytes with and without a BOM, an odd BOM, NULs, long runs of brackets and "=" with a
    // broken escape, a section nested 100000 levels deep, 20000 sections, and 100000 backslashes
    // before "u". Each case must read as defaults, let ReadSubSections return, and still accept a
    // write that persists.
    const QByteArray cases[] = {
        random,
        "\xFF\xFE" + random,
        "\xFE\xFF\x00",
        QByteArray(5000, '\0'),
        "[" + QByteArray(100000, '[') + "\n" + QByteArray(100000, '=') + "\n\\u12\\\n",
        deep,
        many,
        "[S]\nk=" + QByteArray(100000, '\\') + "u\n",
    };
    const QString path = settings_.File("bad.ini");
    for (const QByteArray& bytes : cases) {
        WriteFile(path, bytes);
        TQDRegIniFile s(path);
        EXPECT_EQ(s.ReadInteger("S", "x", 5), 5);
        EXPECT_EQ(s.ReadString("Other", "k", "d"), "d");
        s.ReadSubSections("");
        s.WriteInteger("S", "x", 6); // still writable afterwards
        EXPECT_EQ(TQDRegIniFile(path).ReadInteger("S", "x", 5), 6);
    }
    WriteFile(path, deep);
    // The deep case is still parsed: its ancestors exist as sections.
    EXPECT_TRUE(TQDRegIniFile(path).SectionExists("a\\a\\a"));
}

TEST_F(SettingsTest, OversizedFileIsIgnoredAndKeptAside) {
    const QString path = settings_.File("big.ini");
    QByteArray big = "[S]\r\nx=1\r\n";
    // One header plus kMaxFileBytes filler exceeds the limit, so the file is not read at all.
    big += QByteArray(TQDRegIniFile::kMaxFileBytes, 'y');
    WriteFile(path, big);
    TQDRegIniFile s(path);
    EXPECT_EQ(s.ReadInteger("S", "x", 5), 5);
    s.WriteInteger("S", "z", 2);
    // The next write moves the old file aside as ".bad" unchanged and starts a new file holding
    // only that write.
    EXPECT_EQ(QFileInfo(path + ".bad").size(), big.size());
    EXPECT_EQ(ReadFile(path), "[S]\r\nz=2\r\n\r\n");

    // Nor does a write make the file too large to read back.
    EXPECT_THROW(s.WriteString("S", "huge", QString(TQDRegIniFile::kMaxFileBytes, u'v')), AppError);
    EXPECT_FALSE(s.ValueExists("S", "huge"));
    EXPECT_EQ(s.ReadInteger("S", "z", 0), 2);
}

TEST_F(SettingsTest, FailedWriteRaisesAndReadsGoOn) {
    // A regular file where the settings folder should be: no one can write there.
    WriteFile(settings_.File("blocker"), "x");
    // The configuration folder points at a regular file, so the settings folder cannot be created.
    // The error message names the intended path.
    qputenv("KARTELLO_CONFIG_DIR", settings_.File("blocker").toUtf8());
    ResetSettings();
    try {
        Settings().WriteString("S", "k", "v");
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains("blocker/Velmora/KartelloLabel")) << e.what();
    }
    EXPECT_EQ(Settings().ReadString("S", "k", "d"), "d");
    // Reads give defaults and DeleteValue does not throw, even though nothing can be written.
    EXPECT_NO_THROW(Settings().DeleteValue("S", "k"));

    // A folder or a pipe where the file should be reads as empty, without blocking.
    QDir().mkpath(settings_.File("cfg/folder.ini/inner"));
    // A directory or a FIFO at the file path must read as empty without blocking, and
    // LoadFromWideFile returns false for it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings_.File("cfg/pipe.ini")).constData(), 0600), 0);
    for (const char* name : {"cfg/folder.ini", "cfg/pipe.ini"}) {
        EXPECT_EQ(TQDRegIniFile(settings_.File(name)).ReadString("S", "k", "d"), "d") << name;
        TMyMemIniFile ini;
        EXPECT_FALSE(ini.LoadFromWideFile(settings_.File(name))) << name;
    }
}

TEST_F(SettingsTest, NewFileIsPrivate) {
    Settings().WriteString("freedb", "ProxyPWD", "x");
    // A newly created file must not be readable by group or others, nor writable by others.
    EXPECT_EQ(QFileInfo(FilePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST_F(SettingsTest, Folders) {
    const QString data = AppDataFolder();
    // The data folder lies below "data" in the configuration folder, ends with "/" and is created
    // on demand.
    EXPECT_EQ(data, settings_.Path() + "/data/Velmora/KartelloLabel/");
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_TRUE(DocumentsFolder().endsWith(u'/'));

    WriteInstallDir();
    EXPECT_EQ(Settings().ReadString("", "InstallDir", "-"), ProgramFolder() + "/");

    // No data folder possible: the program folder.
    QDir(settings_.Path()).mkdir("other");
    WriteFile(settings_.File("other/data"), "x");
    qputenv("KARTELLO_CONFIG_DIR", settings_.File("other").toUtf8());
    // When a regular file named "data" blocks the data folder, the program folder is used instead.
    EXPECT_EQ(AppDataFolder(), ProgramFolder() + "/");
}

TEST_F(SettingsTest, UserDataFileMovesAnOldCopy) {
    // The process id keeps the name apart from other runs' files in the shared program folder.
    const QString name = "kartello-migration-test-" + QString::number(QCoreApplication::applicationPid()) + ".ini";
    const QString old = ProgramFolder() + "/" + name;
    WriteFile(old, "old borders");
    // A copy found only in the program folder is moved into the data folder and the old file is
    // removed.
    EXPECT_EQ(UserDataFile(name), AppDataFolder() + name);
    EXPECT_EQ(ReadFile(AppDataFolder() + name), "old borders");
    EXPECT_FALSE(QFileInfo::exists(old));

    // A file already in the data folder wins; the old copy stays untouched.
    WriteFile(old, "older");
    // When the data folder already has the file, it is kept and the program-folder copy is left
    // alone. A name found nowhere still maps to the data folder.
    EXPECT_EQ(UserDataFile(name), AppDataFolder() + name);
    EXPECT_EQ(ReadFile(AppDataFolder() + name), "old borders");
    EXPECT_TRUE(QFile::remove(old));
    EXPECT_EQ(UserDataFile("absent.ini"), AppDataFolder() + "absent.ini");
}

} // namespace
