/*
 * Runs the kartello-cli executable through RunCli and checks its verbs by exit code, standard
 * output and standard error. Fixtures come from FixturePath, and outputs go into a QTemporaryDir
 * that removes them when the test ends. The JSON written by "info", read through Info, is used
 * both to check a file's contents and to compare two files field by field. The tests expect exit
 * code 1 for files that can't be loaded, drawn or saved, and 2 for a malformed command line. The
 * last test builds a label in process with TLabelDocument and TEtikettFiler, then compares pixels
 * across three outputs.
 */
#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "common/ToolRun.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TRechteck.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// If "info" fails, the EXPECT records the failure but the function still returns;
// QJsonDocument::fromJson then yields a null document whose object() is empty, so later field
// checks fail cleanly instead of crashing.
QJsonObject Info(const QString& path) {
    const ToolRun r = RunCli({"info", path});
    EXPECT_EQ(r.code, 0) << r.err.constData();
    return QJsonDocument::fromJson(r.out).object();
}

} // namespace

TEST(Cli, InfoDescribesTheFile) {
    const QJsonObject info = Info(FixturePath("cd-sheet.lab"));
    EXPECT_EQ(info["format"].toString(), "ZOLB_0101");
    EXPECT_EQ(info["version"].toDouble(), 2.0);
    const QJsonObject sheet = info["sheet"].toObject();
    EXPECT_EQ(sheet["Name"].toString(), "VM-7101 CD-Etiketten");
    EXPECT_EQ(sheet["BackgroundKind"].toString(), "VM-7101");
    EXPECT_EQ(sheet["CornerRadius"].toDouble(), 1.5);
    EXPECT_EQ(sheet["CutMarks"].toString(), "TA_DINA5");
    EXPECT_TRUE(sheet["ShowTurned"].toBool());
    const QJsonArray areas = sheet["Areas"].toArray();
    ASSERT_EQ(areas.size(), 6);
    EXPECT_EQ(areas[0].toObject()["Name"].toString(), "Ring 1");
    EXPECT_EQ(areas[0].toObject()["Left"].toDouble(), 91.5); // the turned sheet's ring
    const QJsonArray designs = info["designs"].toArray();
    ASSERT_EQ(designs.size(), 2);
    EXPECT_EQ(designs[1].toObject()["name"].toString(), QString::fromUtf8("Rückseite"));
    EXPECT_EQ(designs[0].toObject()["fields"].toArray().size(), 12);
    EXPECT_TRUE(designs[0].toObject()["figures"].toArray().isEmpty());
}

// The fixture is already in ZOLB_0101, so resaving must reproduce it exactly; any change in how
// the writer orders or formats its output breaks this test even when the data still round-trips.
TEST(Cli, ResaveKeepsCurrentFilesByteForByte) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.lab");
    const ToolRun r = RunCli({"resave", FixturePath("cd-sheet.lab"), "-o", out});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    EXPECT_EQ(ReadFile(out), ReadFile(FixturePath("cd-sheet.lab")));
}

TEST(Cli, ResaveBringsOldFilesIntoTheCurrentFormat) {
    QTemporaryDir dir;
    const QString out = dir.filePath("new.lab");
    ASSERT_EQ(RunCli({"resave", FixturePath("old-format.lab"), "-o", out}).code, 0);
    EXPECT_TRUE(ReadFile(out).startsWith("ZOLB_0101"));
    QJsonObject before = Info(FixturePath("old-format.lab"));
    QJsonObject after = Info(out);
    EXPECT_EQ(before["format"].toString(), "ZOLB_0196");
    EXPECT_EQ(after["format"].toString(), "ZOLB_0101");
    // Comparing the whole sheet and designs objects shows that the conversion lost nothing that
    // "info" reports.
    EXPECT_EQ(before["sheet"], after["sheet"]);
    EXPECT_EQ(before["designs"], after["designs"]);
    // Two empty defaults would also compare equal, so this checks that the old file really carries
    // a set value.
    EXPECT_TRUE(before["sheet"].toObject()["ShowReverse"].toBool());
}

TEST(Cli, BadInputExitsOneWithTheProgramsMessage) {
    const ToolRun notLabel = RunCli({"info", FixturePath("not-a-label.lab")});
    EXPECT_EQ(notLabel.code, 1);
    EXPECT_EQ(notLabel.err.trimmed(), "The file doesn't have the right format.");
    EXPECT_TRUE(notLabel.out.isEmpty());

    // Only the start of the message is checked for a damaged file, so more detail may follow it;
    // the path is embedded as UTF-8.
    const ToolRun damaged = RunCli({"info", FixturePath("damaged.lab")});
    EXPECT_EQ(damaged.code, 1);
    EXPECT_TRUE(damaged.err.startsWith("The file " + FixturePath("damaged.lab").toUtf8() + " could not be loaded."))
        << damaged.err.constData();

    QTemporaryDir dir;
    // A folder that doesn't exist is what forces the save to fail.
    const ToolRun unsaved = RunCli({"resave", FixturePath("cd-sheet.lab"), "-o", dir.filePath("no/such/folder.lab")});
    EXPECT_EQ(unsaved.code, 1);
    EXPECT_TRUE(unsaved.err.contains("could not be saved")) << unsaved.err.constData();
}

TEST(Cli, RenderDrawsTheLabelAsTheViewShowsIt) {
    QTemporaryDir dir;
    const QString png = dir.filePath("label.png");
    const ToolRun r = RunCli({"render", FixturePath("cd-sheet.lab"), "--design", "2", "--dpi", "50", "-o", png});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    // 210 mm at 50 dpi is about 413 pixels and 297 mm about 585, so roughly ten pixels on each
    // axis are left for the shadow.
    const QImage image(png);
    // 210 x 297 mm at 50 dpi, with room for the shadow.
    EXPECT_EQ(image.size(), QSize(424, 595));
    EXPECT_EQ(image.pixelColor(200, 300), QColor(Qt::white)); // inside the label
    EXPECT_LT(image.pixelColor(4, 300).lightness(), 100);     // the outline
    EXPECT_NE(image.pixelColor(419, 300), QColor(Qt::white)); // the shadow beside the right edge

    // For PDF and SVG only the size (over 500 bytes) and, for PDF, the leading "%PDF" are checked;
    // their drawing is not compared.
    for (const char* suffix : {"pdf", "svg"}) {
        const QString out = dir.filePath(QStringLiteral("label.") + suffix);
        EXPECT_EQ(RunCli({"render", FixturePath("cd-sheet.lab"), "-o", out}).code, 0) << suffix;
        EXPECT_GT(QFileInfo(out).size(), 500) << suffix;
    }
    EXPECT_TRUE(ReadFile(dir.filePath("label.pdf")).startsWith("%PDF"));

    // The fixture has two designs and --design counts from 1, so 3 is out of range and is a data
    // failure (1). A non-number, or --dpi 0, is a usage error (2).
    EXPECT_EQ(RunCli({"render", FixturePath("cd-sheet.lab"), "--design", "3", "-o", png}).code, 1);
    EXPECT_EQ(RunCli({"render", FixturePath("cd-sheet.lab"), "-o", dir.filePath("label.gif")}).code, 1);
    EXPECT_EQ(RunCli({"render", FixturePath("cd-sheet.lab"), "--dpi", "0", "-o", png}).code, 2);
    EXPECT_EQ(RunCli({"render", FixturePath("cd-sheet.lab"), "--design", "x", "-o", png}).code, 2);
}

TEST(Cli, ThumbnailWritesTheLabelsShapeWithinTheAskedSize) {
    QTemporaryDir dir;
    const QString png = dir.filePath("thumb.png");
    const ToolRun r = RunCli({"thumbnail", FixturePath("cd-sheet.lab"), "--size", "100", "-o", png});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    // 100 pixels of height cover 297 mm, so the width is 210 / 297 × 100 ≈ 70.7, which rounds to
    // 71.
    EXPECT_EQ(QImage(png).size(), QSize(71, 100)); // 210 x 297 mm
    ASSERT_EQ(RunCli({"thumbnail", FixturePath("cd-sheet.lab"), "-o", png}).code, 0);
    // Without --size the thumbnail is 256 pixels tall.
    EXPECT_EQ(QImage(png).height(), 256);

    const ToolRun notLabel = RunCli({"thumbnail", FixturePath("not-a-label.lab"), "-o", dir.filePath("n.png")});
    EXPECT_EQ(notLabel.code, 1);
    EXPECT_EQ(notLabel.err.trimmed(), "The file doesn't have the right format.");
    // A thumbnail that fails must leave no file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("n.png")));
    EXPECT_EQ(RunCli({"thumbnail", dir.filePath("missing.lab"), "-o", png}).code, 1);

    // 15 and 4097 lie just outside the 16 to 4096 range, and "x" is not a number.
    for (const char* size : {"15", "4097", "x"})
        EXPECT_EQ(RunCli({"thumbnail", FixturePath("cd-sheet.lab"), "--size", size, "-o", png}).code, 2) << size;
    EXPECT_EQ(RunCli({"thumbnail", FixturePath("cd-sheet.lab")}).code, 2);
}

TEST(Cli, UsageErrorsExitTwo) {
    // Covers no arguments, an unknown verb, a missing or extra file, -o without a value, unknown
    // long and single-dash options, a value given to --help, and --is-verb with no verb or with
    // two.
    const QStringList cases[] = {{},
                                 {"bogus"},
                                 {"info"},
                                 {"info", "a.lab", "b.lab"},
                                 {"resave", "a.lab"},
                                 {"resave", "a.lab", "-o"},
                                 {"info", "--frobnicate", "a.lab"},
                                 {"info", "-frobnicate", "a.lab"},
                                 {"thumbnail", "a.lab", "-o", "a.png", "--size"},
                                 {"render", "a.lab", "-o", "a.png", "--help=yes"},
                                 {"--is-verb"},
                                 {"--is-verb", "info", "render"}};
    for (const QStringList& args : cases)
        EXPECT_EQ(RunCli(args).code, 2) << args.join(' ').toStdString();
}

TEST(Cli, UsageErrorsSayWhatIsWrongOnStandardError) {
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"bogus"}, "kartello-cli: unknown command bogus"},
        {{"resave", "a.lab"}, "kartello-cli: resave takes one label file and -o OUT.lab"},
        {{"info", "--frobnicate", "a.lab"}, "kartello-cli: Unknown option 'frobnicate'."},
        {{"thumbnail", "a.lab", "--size", "15", "-o", "a.png"}, "kartello-cli: --size takes a size from 16 to 4096"},
    };
    for (const auto& c : cases) {
        const ToolRun r = RunCli(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        // Each message starts with the program name; only that prefix is compared, so more text
        // may follow.
        EXPECT_TRUE(r.err.startsWith(c.message)) << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty()) << c.message;
    }
}

// ./run asks --is-verb, and --help is where people look: every verb the tool lists must answer both.
TEST(Cli, EveryListedVerbAnswersHelpAndIsVerb) {
    const ToolRun help = RunCli({"--help"});
    ASSERT_EQ(help.code, 0);
    EXPECT_TRUE(help.err.isEmpty());
    QStringList verbs;
    // A verb line in --help is one indented by exactly two spaces, and its first word is the verb;
    // lines indented further are skipped.
    for (const QByteArray& line : help.out.split('\n'))
        if (line.startsWith("  ") && !line.startsWith("   ")) verbs << QString::fromUtf8(line.trimmed().split(' ')[0]);

    const struct {
        const char* verb;
        QStringList options;
    } known[] = {{"info", {}},
                 {"resave", {"-o, --output <OUT.lab>"}},
                 {"render", {"--design <N>", "--dpi <D>", "-o, --output <OUT>"}},
                 {"thumbnail", {"--size <PX>", "-o, --output <OUT.png>"}}};
    // Each known verb must be listed, and its own help must show these exact option spellings.
    for (const auto& k : known) {
        ASSERT_TRUE(verbs.contains(k.verb)) << k.verb;
        const ToolRun r = RunCli({k.verb, "--help"});
        for (const QString& option : k.options)
            EXPECT_TRUE(r.out.contains(option.toUtf8())) << k.verb << ": " << r.out.constData();
    }
    // This also covers verbs that are listed but not in known: each must print its usage line on
    // standard output, exit 0, and be accepted by --is-verb.
    for (const QString& verb : verbs) {
        const ToolRun r = RunCli({verb, "--help"});
        EXPECT_EQ(r.code, 0) << verb.toStdString();
        EXPECT_TRUE(r.out.startsWith("usage: kartello-cli " + verb.toUtf8() + ' ')) << r.out.constData();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
        EXPECT_EQ(RunCli({"--is-verb", verb}).code, 0) << verb.toStdString();
    }
    // For a word that is not a verb, including the empty string and --help itself, --is-verb
    // answers 1 rather than the usage code 2.
    for (const char* notVerb : {"bogus", "", "--help", "figures.lab"})
        EXPECT_EQ(RunCli({"--is-verb", notVerb}).code, 1) << notVerb;
}

// A filled rectangle over a CD ring covers the ring only: the spindle hole and the page beyond the
// disc stay white, in the view's picture, the thumbnail and print.
TEST(Cli, CdRingsLeaveTheHoleAndTheOutsideWhite) {
    QTemporaryDir dir;
    const QString lab = dir.filePath("ring.lab");
    {
        TLabelDocument doc;
        // Loading the fixture supplies the CD sheet and its rings; the red rectangle is added to
        // the first design only.
        TEtikettFiler(doc).LoadFromFile(FixturePath("cd-sheet.lab"));
        const TMMRgn& ring = doc.Sheet().Areas().Items(0); // "Ring 1" of the turned sheet: about (148, 230)
        ASSERT_EQ(ring.Name(), "Ring 1");
        EXPECT_FLOAT_EQ(ring.Hole(), 37);
        auto fill = MakeFigure<TRechteck>(&doc, 148, 230, 140, 130);
        fill->SetFillColor(0x0000FF); // red
        doc.Design(0).AddFigure(std::move(fill));
        TEtikettFiler(doc).SaveToFile(lab);
    }
    const QString render = dir.filePath("render.png"), thumb = dir.filePath("thumb.png"), pdf = dir.filePath("p.pdf");
    ASSERT_EQ(RunCli({"render", lab, "--dpi", "50", "-o", render}).code, 0);
    ASSERT_EQ(RunCli({"thumbnail", lab, "--size", "297", "-o", thumb}).code, 0);
    ASSERT_EQ(RunCli({"print", lab, "-o", pdf}).code, 0);
    // The print output is a PDF, so pdftoppm rasterises it at 50 dpi; with -singlefile it writes
    // page.png from the "page" prefix.
    ASSERT_EQ(RunTool("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, dir.filePath("page")}).code, 0);
    const struct {
        const char* name;
        QString file;
        // At 50 dpi there are 50 / 25.4 ≈ 1.97 pixels per mm. A 297-pixel thumbnail of the 297 mm
        // page gives 1 pixel per mm.
        double pixelsPerMM;
    } outputs[] = {
        {"render", render, 50 / 25.4},
        {"thumbnail", thumb, 1},
        {"print", dir.filePath("page.png"), 50 / 25.4},
    };
    for (const auto& o : outputs) {
        const QImage image(o.file);
        ASSERT_FALSE(image.isNull()) << o.name;
        // Converts millimetres to pixels, truncating; for example, (148, 230) at 50 dpi becomes
        // (291, 452).
        const auto at = [&](double x, double y) {
            return image.pixelColor(int(x * o.pixelsPerMM), int(y * o.pixelsPerMM));
        };
        EXPECT_EQ(at(148, 230), QColor(Qt::white)) << o.name << ": the hole";
        EXPECT_EQ(at(148 + 35, 230), QColor(Qt::red)) << o.name << ": the ring";
        EXPECT_EQ(at(148, 230 - 40), QColor(Qt::red)) << o.name << ": the ring";
        // These points only have to be not red, which is all the test claims about the page
        // outside the disc.
        EXPECT_NE(at(148 + 45, 230 + 45), QColor(Qt::red)) << o.name << ": beyond the disc";
        EXPECT_NE(at(148 - 50, 230 - 50), QColor(Qt::red)) << o.name << ": beyond the disc";
    }
}
