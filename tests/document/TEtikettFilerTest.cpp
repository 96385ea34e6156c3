/*
 * Covers how TEtikettFiler saves and loads label documents. Small helpers rebuild the expected
 * bytes by hand: the header, block byte 3, the sheet record, a Longint design count, and each
 * design as block byte 1, its name, its records and end byte 0. Saved output is compared against
 * these bytes byte for byte. Loads go through a filer given kFakeClasses, so the fake figures come
 * back and can be cast and checked. Further tests cover reading the old format, rejecting damaged
 * or foreign input, saves that fail and must leave the existing file as it was, clipboard data,
 * and whether each sample fixture draws the same after a save and reopen.
 */
#include "document/TEtikettFiler.h"
#include "document/DesignRenderer.h"
#include "FakeFigures.h"
#include "base/TLocalizer.h"
#include "common/TestSupport.h"
#include "document/TLabelDocument.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray Save(TLabelDocument& doc) {
    // A temporary filer is enough, because SaveToBytes returns everything and nothing is kept
    // between calls.
    return TEtikettFiler(doc, kFakeClasses).SaveToBytes();
}

void Load(TLabelDocument& doc, const QByteArray& bytes) {
    TEtikettFiler(doc, kFakeClasses).LoadFromBytes(bytes);
}

// A box 20 wide and 10 high centred at cx; value tells boxes apart after a round trip.
std::unique_ptr<FakeBox> Box(double cx, int32_t value) {
    auto box = std::make_unique<FakeBox>(nullptr);
    box->SetCenterX(cx);
    box->SetWidth(20);
    box->SetHeight(10);
    box->value = value;
    return box;
}

// The bytes of the default sheet record, for building files by hand.
QByteArray DefaultSheetRecord() {
    // A default-constructed sheet writes the same bytes as a fresh document's sheet, which the
    // full-file comparison in WritesHeaderSheetAndDesigns confirms.
    TEtikett sheet;
    TValueStream s;
    sheet.WriteToFiler(s);
    return s.Data();
}

QByteArray Design(const char* name, const QByteArray& records = {}) {
    TValueStream s;
    // Block byte 1 opens a design, and block byte 0 ends it after the raw records.
    s.WriteBlockByte(1);
    s.WriteString(QString::fromLatin1(name));
    s.WriteRaw(records.constData(), records.size());
    s.WriteBlockByte(0);
    return s.Data();
}

QByteArray File(const QList<QByteArray>& designs) {
    TValueStream count;
    count.WriteLongint(int32_t(designs.size()));
    // The byte 3 after the header is the same one the saved-header check expects right after the
    // version Double.
    QByteArray bytes = LabelFileHeader() + "\x03" + DefaultSheetRecord() + count.Data();
    for (const QByteArray& d : designs)
        bytes += d;
    return bytes;
}

} // namespace

TEST(TEtikettFiler, WritesHeaderSheetAndDesigns) {
    TLabelDocument doc;
    const QByteArray bytes = Save(doc);
    // Tag 05 marks a Double, the same tag later used to turn a Single into a wrong Double.
    EXPECT_TRUE(bytes.startsWith(Hex("5A4F4C425F30313031 05 0000000000000040 03"))); // "ZOLB_0101", 2.0
    // A design without figures is block byte 1, its name and block byte 0; nothing follows it.
    TValueStream design;
    // The design count comes right before the only design, so the file ends with count plus
    // design.
    design.WriteLongint(1);
    design.WriteBlockByte(1);
    design.WriteString(doc.Design(0).Name());
    design.WriteBlockByte(0);
    EXPECT_TRUE(bytes.endsWith(design.Data()));
    // Comparing the whole file also proves that File and DefaultSheetRecord match what the filer
    // writes.
    EXPECT_EQ(bytes, File({Design(doc.Design(0).Name().toLatin1())}));
}

TEST(TEtikettFiler, GroupsNestCompleteRecordsWithoutAnEndByte) {
    TLabelDocument doc;
    doc.AddDesign(QStringLiteral("Zwei"));
    auto group = std::make_unique<FakeGroup>(nullptr);
    group->members.push_back(Box(1, 11));
    group->members.push_back(Box(2, 22));
    doc.Design(1).AddFigure(std::move(group));
    doc.Design(1).AddFigure(Box(3, 33));
    const QByteArray bytes = Save(doc);

    TFigureStream expected;
    // Block byte 9 opens a group: its common fields, an Integer member count, then each member's
    // full record. No end byte closes the group, so the top-level box at 3 follows the second
    // member directly.
    expected.WriteBlockByte(9);
    TFigure(nullptr).WriteFields(expected); // the group's common fields
    expected.WriteInteger(2);
    Box(1, 11)->WriteRecord(expected);
    Box(2, 22)->WriteRecord(expected);
    Box(3, 33)->WriteRecord(expected);
    EXPECT_EQ(bytes, File({Design(doc.Design(0).Name().toLatin1()), Design("Zwei", expected.Data())}));

    TLabelDocument back;
    Load(back, bytes);
    ASSERT_EQ(back.DesignCount(), 2);
    EXPECT_EQ(back.Design(1).Name(), "Zwei");
    ASSERT_EQ(back.Design(1).FigureCount(), 2);
    auto& readGroup = dynamic_cast<FakeGroup&>(back.Design(1).Figure(0));
    ASSERT_EQ(readGroup.members.size(), 2u);
    EXPECT_EQ(dynamic_cast<FakeBox&>(*readGroup.members[1]).value, 22);
    EXPECT_EQ(dynamic_cast<FakeBox&>(back.Design(1).Figure(1)).value, 33);
    // Saving the loaded document reproduces the file exactly, including the nesting.
    EXPECT_EQ(Save(back), bytes);
}

TEST(TEtikettFiler, AcceptsTheMagicInAnyCase) {
    TLabelDocument doc;
    QByteArray bytes = Save(doc);
    // Only the first nine bytes, the magic, change; the version Double after it stays intact.
    bytes.replace(0, 9, "zolb_0101");
    TLabelDocument lower;
    TEtikettFiler filer(lower, kFakeClasses);
    filer.LoadFromBytes(bytes);
    EXPECT_FALSE(filer.LoadedOldFormat());
    // The version is read from the header Double, which the current writer stores as 2.0.
    EXPECT_EQ(filer.LoadedVersion(), 2.0);
}

// An old file: 2-byte Integers, Strings with a 1-byte length, the old sheet record.
QByteArray OldFile() {
    TFigureStream s;
    // The old magic, followed by version Double 1.0.
    s.WriteRaw("ZOLB_0196", 9);
    s.WriteDouble(1.0);
    s.WriteBlockByte(3);
    s.WriteRaw(Hex("06 08 5374616E64617264").constData(), 10);   // name "Standard"
    s.WriteRaw(Hex("06 09 52494E474554497C53").constData(), 11); // description "RINGETI|S"
    for (float v : {210.f, 297.f, 0.f, 0.f, 0.f, 0.f})
        s.WriteSingle(v);
    s.WriteRaw(Hex("02 0100 02 0100 02 0100 00 00").constData(), 11); // 1 x 1, landscape 1, reserved
    s.WriteLongint(1);
    s.WriteRaw(Hex("01 06 03 416263").constData(), 6); // design "Abc"
    s.WriteBlockByte(5);
    auto box = Box(7, 0);
    // Only the common fields are written here, so the box's own Integer value can be added in the
    // old 2-byte form.
    box->TFigure::WriteFields(s);
    // 0xFFDF, read as a signed 16-bit little-endian value, is -33.
    s.WriteRaw(Hex("02 DFFF").constData(), 4); // Integer -33
    s.WriteBlockByte(0);
    return s.Data();
}

TEST(TEtikettFiler, ReadsOldFilesAndWritesThemInTheCurrentFormat) {
    TLabelDocument doc;
    TEtikettFiler filer(doc, kFakeClasses);
    filer.LoadFromBytes(OldFile());
    EXPECT_TRUE(filer.LoadedOldFormat());
    const TEtikett& sheet = doc.Sheet();
    EXPECT_EQ(sheet.Name(), "Standard");
    EXPECT_EQ(sheet.Description(), "VM-7101"); // the former code, its "|S" turned into the flag
    EXPECT_TRUE(sheet.ShowTurned());
    EXPECT_FALSE(sheet.ShowReverse());
    EXPECT_EQ(sheet.Landscape(), 0); // CD sheets keep their orientation
    EXPECT_EQ(sheet.BackgroundKind(), "VM-7101");
    EXPECT_EQ(sheet.PageWidth(), 210.f);
    ASSERT_EQ(doc.DesignCount(), 1);
    EXPECT_EQ(doc.Design(0).Name(), "Abc");
    ASSERT_EQ(doc.Design(0).FigureCount(), 1);
    EXPECT_EQ(dynamic_cast<FakeBox&>(doc.Design(0).Figure(0)).value, -33);

    const QByteArray current = Save(doc);
    EXPECT_TRUE(current.startsWith("ZOLB_0101"));
    TLabelDocument again;
    Load(again, current);
    // Once saved in the current format, the sheet still compares as the same stock and keeps the
    // turned flag it got from the old description.
    EXPECT_TRUE(again.Sheet().SameStock(doc.Sheet()));
    EXPECT_TRUE(again.Sheet().ShowTurned());
    EXPECT_EQ(dynamic_cast<FakeBox&>(again.Design(0).Figure(0)).value, -33);
    // The second save is identical to the first, so the conversion is stable.
    EXPECT_EQ(Save(again), current);
}

TEST(TEtikettFiler, OldFilesMayHoldEmptyDesigns) {
    // One empty design named "A" takes four bytes in the old format: block byte, String tag,
    // one-byte length with the name, end byte. The design-count guard must measure in that format.
    QByteArray bytes = OldFile();
    // Cuts the file just before design "Abc", leaving the count of 1 in place, and appends design
    // "A" with its end byte.
    bytes.truncate(bytes.indexOf(Hex("01 06 03 416263")));
    bytes += Hex("01 06 01 41 00");
    TLabelDocument doc;
    TEtikettFiler filer(doc, kFakeClasses);
    filer.LoadFromBytes(bytes);
    ASSERT_EQ(doc.DesignCount(), 1);
    EXPECT_EQ(doc.Design(0).Name(), "A");
    EXPECT_EQ(doc.Design(0).FigureCount(), 0);
}

TEST(TEtikettFiler, KeepsTheDataSourceBlockByteForByte) {
    TLabelDocument doc;
    // An explicit length of 21 keeps the embedded NUL and the 0xff byte in the connection data.
    doc.SetDatasetConnection(QByteArray("\x00\x01connector settings\xff", 21));
    const QByteArray bytes = Save(doc);
    // Offset 18 is just past the magic (9), the Double tag (1) and the version (8). There, block
    // byte 0x18 replaces 3 and is followed by two Integers; the second, 0x15 = 21, is the byte
    // length of the connection.
    EXPECT_EQ(bytes.mid(18, 11), Hex("18 02 64000000 02 15000000"));
    TLabelDocument back;
    Load(back, bytes);
    ASSERT_TRUE(back.DatasetConnection().has_value());
    EXPECT_EQ(*back.DatasetConnection(), *doc.DatasetConnection());
    EXPECT_EQ(Save(back), bytes);
}

TEST(TEtikettFiler, RejectsFilesOfAnotherKind) {
    // Covers a foreign format, a magic that is cut short, and no bytes at all.
    for (const QByteArray& bytes : {QByteArray("GIF89a..."), QByteArray("ZOLB"), QByteArray()}) {
        TLabelDocument doc;
        try {
            Load(doc, bytes);
            ADD_FAILURE() << "loaded";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), LocText("IDS_INVALIDFILE"));
        }
    }
}

TEST(TEtikettFiler, AnInvalidClassByteFailsTheLoadWithItsMessage) {
    TFigureStream afterName;
    // Right after the design name.
    afterName.WriteBlockByte(13); // not a figure class
    TFigureStream later;
    Box(1, 1)->WriteRecord(later);
    // After a valid record.
    later.WriteBlockByte(26);
    TFigureStream inGroup;
    inGroup.WriteBlockByte(9);
    TFigure(nullptr).WriteFields(inGroup);
    inGroup.WriteInteger(1);
    // A design byte where a group member should be.
    inGroup.WriteBlockByte(1); // a design byte inside a group

    for (const QByteArray& records : {afterName.Data(), later.Data(), inGroup.Data()}) {
        RecordingPrompt prompt;
        TLabelDocument doc;
        EXPECT_THROW(Load(doc, File({Design("A", records)})), EInvalidElement);
        // Each case shows the invalid-element message exactly once and also throws.
        EXPECT_EQ(prompt.messages, QStringList{LocText("IDS_INVALIDELEMENT")});
    }
}

TEST(TEtikettFiler, AWrongValueTagFailsTheLoad) {
    // The sheet's label width stored as a Double instead of a Single.
    QByteArray bytes = File({Design("A")});
    // Tag 04 followed by 210.0f as little-endian bytes locates the label width.
    const qsizetype width = bytes.indexOf(Hex("04 00005243")); // Single 210
    ASSERT_GT(width, 0);
    // Replacing tag 4 with 5, the Double tag, must make the Single reader fail.
    bytes[width] = 5;
    TLabelDocument doc;
    try {
        Load(doc, bytes);
        ADD_FAILURE() << "loaded";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.message(), "no Single found");
    }
}

TEST(TEtikettFiler, EveryTruncationOfAFileFailsCleanly) {
    TLabelDocument doc;
    doc.SetDatasetConnection(QByteArray("abc"));
    auto group = std::make_unique<FakeGroup>(nullptr);
    group->members.push_back(Box(1, 11));
    doc.Design(0).AddFigure(std::move(group));
    doc.AddDesign(QStringLiteral("B")).AddFigure(Box(2, 2));
    const QByteArray bytes = Save(doc);
    // Every proper prefix, from empty to one byte short, must throw AppError. The data source, the
    // group and the second design mean the cuts land inside every kind of record.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        TLabelDocument partial;
        EXPECT_THROW(Load(partial, bytes.left(n)), AppError) << n;
    }
}

TEST(TEtikettFiler, CountsFromTheFileAreBounded) {
    // A design count far beyond what the bytes can hold.
    QByteArray bytes = File({Design("A")});
    // The four value bytes of the count Longint sit just before the only design.
    const qsizetype count = bytes.size() - Design("A").size() - 4;
    // FFFFFF7F little-endian is 0x7FFFFFFF, the largest int32.
    bytes.replace(count, 4, Hex("FFFFFF7F"));
    TLabelDocument doc;
    EXPECT_THROW(Load(doc, bytes), EStreamError);
    // Read as int32, FFFFFFFF is -1.
    bytes.replace(count, 4, Hex("FFFFFFFF")); // negative
    EXPECT_THROW(Load(doc, bytes), EStreamError);

    // A group claiming two billion members, and groups nested beyond any real design.
    TFigureStream huge;
    huge.WriteBlockByte(9);
    TFigure(nullptr).WriteFields(huge);
    huge.WriteInteger(0x7FFFFFFF);
    EXPECT_THROW(Load(doc, File({Design("A", huge.Data())})), EStreamError);
    TFigureStream deep;
    // A hundred groups, each claiming one member that is the next group.
    for (int i = 0; i < 100; ++i) {
        deep.WriteBlockByte(9);
        TFigure(nullptr).WriteFields(deep);
        deep.WriteInteger(1);
    }
    EXPECT_THROW(Load(doc, File({Design("A", deep.Data())})), EStreamError);
}

TEST(TEtikettFiler, ReportsProgressAfterEveryRecord) {
    TLabelDocument doc;
    doc.Design(0).AddFigure(Box(1, 1));
    doc.AddDesign(QStringLiteral("B"));
    const QByteArray bytes = Save(doc);
    TLabelDocument back;
    TEtikettFiler filer(back, kFakeClasses);
    QList<int> counts;
    // Each report carries the running total, not the count for a single record.
    filer.OnProgress = [&](int n) { counts << n; };
    filer.LoadFromBytes(bytes);
    EXPECT_EQ(counts, (QList<int>{1, 2, 3})); // a record, then the end records of both designs
}

TEST(TEtikettFiler, EmptyRecordsAreReadAndDropped) {
    TFigureStream empty;
    // The plain TFigure record is read in full so the box after it parses, but it is not kept.
    TFigure(nullptr).WriteRecord(empty); // class byte 2
    Box(4, 4)->WriteRecord(empty);
    TLabelDocument doc;
    Load(doc, File({Design("A", empty.Data())}));
    ASSERT_EQ(doc.Design(0).FigureCount(), 1);
    // The only figure left is the box centred at 4.
    EXPECT_EQ(doc.Design(0).Figure(0).CenterX(), 4);
}

TEST(TEtikettFiler, AnglesFromFilesAreNormalised) {
    // Traced through the cases: -30 becomes 330, 725 minus 720 gives 5, 360 wraps to 0, and NaN
    // and both infinities become 0.
    const std::pair<double, double> cases[] = {{-30, 330},    {725, 5},       {360, 0},    {std::nan(""), 0},
                                               {INFINITY, 0}, {-INFINITY, 0}, {12.5, 12.5}};
    for (auto [stored, read] : cases) {
        TFigureStream records;
        // A hand-built box record: class byte 5, seven Doubles of common fields with the angle
        // last, and Integer value 0.
        records.WriteBlockByte(5);
        for (double v : {1.0, 2.0, 3.0, 4.0, 0.0, 0.0, stored})
            records.WriteDouble(v);
        records.WriteInteger(0);
        TLabelDocument doc;
        Load(doc, File({Design("A", records.Data())}));
        EXPECT_EQ(doc.Design(0).Figure(0).Angle(), read) << stored;
    }
}

TEST(TEtikettFiler, ClipboardDataIsRecordsAndTheEndByte) {
    auto a = Box(1, 10);
    auto b = Box(2, 20);
    // Clipboard data holds no header, sheet or design wrapper, only records followed by end byte
    // 0.
    const QByteArray data = TEtikettFiler::WriteClipboardData({a.get(), b.get()});
    TFigureStream expected;
    a->WriteRecord(expected);
    b->WriteRecord(expected);
    expected.WriteBlockByte(0);
    EXPECT_EQ(data, expected.Data());
    const auto figures = TEtikettFiler::ReadClipboardData(data, nullptr, nullptr, kFakeClasses);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(dynamic_cast<FakeBox&>(*figures[1]).value, 20);
    // Without the end byte, the read fails instead of returning the two figures.
    EXPECT_THROW(TEtikettFiler::ReadClipboardData(data.left(data.size() - 1), nullptr, nullptr, kFakeClasses),
                 EStreamError);
}

class TEtikettFilerFiles : public ::testing::Test {
protected:
    // Each test gets a fresh empty directory, so the directory listings below can demand exact
    // contents.
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(TEtikettFilerFiles, SavesAndLoadsThroughFiles) {
    TLabelDocument doc;
    doc.Design(0).AddFigure(Box(5, 55));
    TEtikettFiler(doc, kFakeClasses).SaveToFile(Path("a.lab"));
    TLabelDocument back;
    TEtikettFiler(back, kFakeClasses).LoadFromFile(Path("a.lab"));
    EXPECT_EQ(dynamic_cast<FakeBox&>(back.Design(0).Figure(0)).value, 55);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.lab"}); // no backup or temporary left
}

TEST_F(TEtikettFilerFiles, ARejectedSaveLeavesTheOldFileUntouched) {
    WriteFile(Path("ro.lab"), "old content");
    // Only read permissions remain, so the save has to fail when it replaces the file.
    QFile::setPermissions(Path("ro.lab"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    TLabelDocument doc;
    try {
        TEtikettFiler(doc, kFakeClasses).SaveToFile(Path("ro.lab"));
        ADD_FAILURE() << "saved over a read-only file";
    } catch (const AppError& e) {
        // This is the IDS_CANNOTSAVEFILE2 message, unlike the IDS_CANNOTSAVEFILE used when no file
        // can be created.
        EXPECT_EQ(e.message(), LocFormat("IDS_CANNOTSAVEFILE2", {Path("ro.lab")}));
    }
    EXPECT_EQ(ReadFile(Path("ro.lab")), "old content");
    // No temporary or backup file is left beside the original.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ro.lab"});

    // A figure that fails while being written: the earlier file stays as it was.
    WriteFile(Path("b.lab"), "earlier");
    // FailingFigure throws while it is being written; the exception type is not fixed, hence
    // ANY_THROW.
    doc.Design(0).AddFigure(std::make_unique<FailingFigure>(nullptr));
    EXPECT_ANY_THROW(TEtikettFiler(doc, kFakeClasses).SaveToFile(Path("b.lab")));
    EXPECT_EQ(ReadFile(Path("b.lab")), "earlier");
}

TEST_F(TEtikettFilerFiles, SavingWhereNoFileCanBeCreatedFails) {
    TLabelDocument doc;
    const QString path = Path("missing-folder/x.lab");
    try {
        TEtikettFiler(doc, kFakeClasses).SaveToFile(path);
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), LocFormat("IDS_CANNOTSAVEFILE", {path}));
    }
}

TEST_F(TEtikettFilerFiles, ADamagedFileFailsWithTheFileName) {
    // Forty bytes cut the file in the middle of its records.
    WriteFile(Path("bad.lab"), File({Design("A")}).left(40));
    TLabelDocument doc;
    try {
        TEtikettFiler(doc, kFakeClasses).LoadFromFile(Path("bad.lab"));
        ADD_FAILURE() << "loaded";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), LocFormat("IDS_CANNOTREADFILE", {Path("bad.lab")}));
        EXPECT_FALSE(e.detail().isEmpty());
    }
    // A missing file fails too, here with a filer built without a class table.
    EXPECT_THROW(TEtikettFiler(doc).LoadFromFile(Path("none.lab")), AppError);
}

TEST_F(TEtikettFilerFiles, LabelFilesLoadFromPipesAndDevicesAreRefusedByTheirFirstBytes) {
    TFigureStream record;
    Box(3, 33)->WriteRecord(record);
    const QByteArray bytes = File({Design("Piped", record.Data())});
    // The way process substitution hands over a pipe: /proc/self/fd/N, the writer still at work.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The writer fills the pipe and then closes it, so the loader sees end of file only after all
    // bytes. The jthread joins when it goes out of scope.
    std::jthread writer([&] {
        EXPECT_EQ(write(fds[1], bytes.constData(), size_t(bytes.size())), bytes.size());
        close(fds[1]);
    });
    TLabelDocument doc;
    // Reading through /proc/self/fd works on a pipe with no known size.
    TEtikettFiler(doc, kFakeClasses).LoadFromFile(QStringLiteral("/proc/self/fd/%1").arg(fds[0]));
    close(fds[0]);
    EXPECT_EQ(doc.Design(0).Name(), "Piped");
    EXPECT_EQ(dynamic_cast<FakeBox&>(doc.Design(0).Figure(0)).value, 33);

    // A device without end is refused as soon as its first bytes are in, not read to the limit.
    try {
        // /dev/zero never ends, so only the check of its first bytes can stop the load.
        TEtikettFiler(doc, kFakeClasses).LoadFromFile(QStringLiteral("/dev/zero"));
        ADD_FAILURE() << "loaded /dev/zero";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), LocText("IDS_INVALIDFILE"));
    }
}

TEST_F(TEtikettFilerFiles, AFailedWriteGivesTheSystemsReasonAndKeepsTheOldFile) {
    // A file size limit makes the write fail the way a full disk does, without one.
    WriteFile(Path("full.lab"), "earlier");
    TLabelDocument doc;
    for (int i = 0; i < 200; ++i)
        doc.Design(0).AddFigure(Box(i, i));
    // With SIGXFSZ ignored, writing past the limit fails with EFBIG instead of killing the test
    // process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Two hundred boxes are more than 1000 bytes, so the write must hit the limit.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message, detail;
    try {
        TEtikettFiler(doc, kFakeClasses).SaveToFile(Path("full.lab"));
    } catch (const AppError& e) {
        message = e.message();
        detail = e.detail();
    }
    // The old limit is restored before any expectation, so a failure cannot leave the process
    // limited.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(message, LocFormat("IDS_CANNOTSAVEFILE", {Path("full.lab")}));
    EXPECT_EQ(detail, QString::fromLocal8Bit(strerror(EFBIG)));
    EXPECT_EQ(ReadFile(Path("full.lab")), "earlier");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"full.lab"});
}

// Saving and reopening changes nothing that is drawn, for every design of every sample file.
TEST(TEtikettFiler, EverySampleDrawsTheSameAfterSavingAndReopening) {
    QTemporaryDir dir;
    int designs = 0;
    for (const char* name : {"address-3x7.lab", "barcodes.lab", "cd-sheet.lab", "figures.lab", "old-format.lab",
                             "pictures.lab", "text-figures.lab"}) {
        TLabelDocument original;
        TEtikettFiler(original).LoadFromFile(FixturePath(name));
        const QString copy = dir.filePath("copy.lab");
        TEtikettFiler(original).SaveToFile(copy);
        TLabelDocument reopened;
        TEtikettFiler(reopened).LoadFromFile(copy);
        ASSERT_EQ(reopened.DesignCount(), original.DesignCount()) << name;
        for (int d = 0; d < original.DesignCount(); ++d, ++designs)
            EXPECT_EQ(RenderDesignImage(reopened, d, 150), RenderDesignImage(original, d, 150))
                << name << ", design " << d + 1;
    }
    // The seven fixtures hold ten designs in total; this count catches any design that is quietly
    // skipped.
    EXPECT_EQ(designs, 10);
}
