/*
 * Tests TEtikettPrinter and the label preview against a recording target and a PDF file target.
 * Probe documents log each label they draw: its design, device origin, text and hooks. From this
 * the tests compare which design lands in which page and cell, where it is drawn, how the label
 * variables count, and which events the target records. Print choices, dialogs, progress and
 * offsets are set on the printer before Print. The pdfinfo, pdftoppm and pdftotext tools read the
 * PDF output back.
 */
#include "PrintProbe.h"
#include "common/TestSupport.h"

#include "base/TLocalizer.h"
#include "common/ToolRun.h"
#include "document/TEtikettFiler.h"
#include "platform/AppError.h"
#include "print/LabelPreview.h"
#include "print/TDruckPositionData.h"
#include "print/TEtikettPrinter.h"
#include "print/TPdfFileTarget.h"
#include "print/TPrintInteraction.h"
#include "print/TRecordingTarget.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// Cancels as soon as the probes have printed `after` labels.
class CancelAfter : public TPrintProgress {
public:
    // The log is held by reference, so it must outlive this object. Cancelled turns true once
    // `after` labels have been logged, and stays true.
    CancelAfter(const std::vector<ProbePrint>& log, size_t after) : log_(log), after_(after) {}
    // Every progress text is kept so that a test can check the first one.
    void SetText(const QString& text) override { texts << text; }
    bool Cancelled() override { return log_.size() >= after_; }
    QStringList texts;

private:
    const std::vector<ProbePrint>& log_;
    size_t after_;
};

QString PlacementText(const TRecordingTarget& target) {
    QStringList parts;
    for (const TLabelPlacement& p : target.Labels())
        parts << QStringLiteral("%1:%2").arg(p.Page).arg(p.Cell);
    // Placements for page 1, cells 6 and 7, give "1:6 1:7", in the order the printer made them.
    return parts.join(u' ');
}

// Cells are numbered from 1, and a '0' marks a cell to skip: Mask(4, {1, 2}) is "0011".
QString Mask(int cells, std::initializer_list<int> missing) {
    QString mask(cells, u'1');
    for (int n : missing)
        mask[n - 1] = u'0';
    return mask;
}

int Device(double mm, int dpi = 300) {
    // Converts millimetres to device pixels, rounding to the nearest: 12.5 mm at 300 dpi is 147.6,
    // so 148.
    return int(std::nearbyint(mm * dpi / 25.4));
}

} // namespace

// --- which design goes into which cell

struct SheetCase {
    const char* name;
    int designs;
    bool bySheets;
    // A number of labels, or of sheets when bySheets is set, as the SheetsTogether and
    // SheetsAlternating cases show.
    int count;
    // When set, each design's labels come together ("AAABBB"); otherwise the designs alternate
    // ("ABABAB").
    bool together;
    QString mask;
    const char* placements; // "page:cell ..."
    const char* order;      // designs in print order
    // Expected TotalNumber: the number of labels each design gets.
    int totalNumber;
};

class SheetOrder : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetOrder, FillsCellsAsChosen) {
    const SheetCase& c = GetParam();
    ProbeDocument d(3, 8, c.designs);
    TRecordingTarget target;
    TEtikettPrinter printer(d.doc, target);
    // The fields are the design list (empty for all designs), bySheets, count, mask and together,
    // in that order.
    printer.SheetChoices() = TSheetPrintChoices{{}, c.bySheets, c.count, c.mask, c.together};
    ASSERT_EQ(printer.Print(), TEtikettPrinter::Outcome::Printed);
    EXPECT_EQ(PlacementText(target), QString::fromLatin1(c.placements));
    EXPECT_EQ(d.Designs(), QString::fromLatin1(c.order));
    EXPECT_EQ(printer.TotalNumber(), c.totalNumber);
    // One page for every sheet used.
    std::set<int> sheets;
    for (const TLabelPlacement& p : target.Labels())
        sheets.insert(p.Page);
    // The first sheet has no "page" event, so the page events plus one equal the number of sheets
    // used.
    EXPECT_EQ(target.Events().filter(QStringLiteral("page")).size() + 1, qsizetype(sheets.size()));
}

namespace {
QString Cells(int page, int from, int to) {
    QStringList parts;
    for (int c = from; c <= to; ++c)
        parts << QStringLiteral("%1:%2").arg(page).arg(c);
    return parts.join(u' ');
}
// 22 labels from cell 6: cells 6 to 24 of sheet 1 hold 19, and the other 3 go to cells 1 to 3 of
// sheet 2.
const std::string kSpill = (Cells(1, 6, 24) + u' ' + Cells(2, 1, 3)).toStdString();
// Two sheets with cells 1 to 4 missing on the first offer 20 + 24 = 44 cells. Three designs
// together get 14 labels each, so the 42 labels end at cell 22 of sheet 2.
const std::string kTogether44 = (Cells(1, 5, 24) + u' ' + Cells(2, 1, 22)).toStdString();
const std::string kOrder44 = std::string(14, 'A') + std::string(14, 'B') + std::string(14, 'C');
const std::string kWholeSheet = Cells(1, 1, 24).toStdString();
// The 24 letters cycle A, B, C, D, the four designs alternating over one sheet.
const std::string kMixedSheet = [] {
    std::string s;
    for (int i = 0; i < 24; ++i)
        s += char('A' + i % 4);
    return s;
}();
} // namespace

// In StartAtSix, cells 1 to 5 are masked, so the 4 labels take cells 6 to 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetOrder,
    ::testing::Values(
        SheetCase{"StartAtSix", 1, false, 4, true, Mask(24, {1, 2, 3, 4, 5}), "1:6 1:7 1:8 1:9", "AAAA", 4},
        SheetCase{"SpillToSecondSheet", 1, false, 22, true, Mask(24, {1, 2, 3, 4, 5}), kSpill.c_str(),
                  "AAAAAAAAAAAAAAAAAAAAAA", 22},
        SheetCase{"Alternating", 2, false, 3, false, QString(), "1:1 1:2 1:3 1:4 1:5 1:6", "ABABAB", 3},
        SheetCase{"Together", 2, false, 3, true, QString(), "1:1 1:2 1:3 1:4 1:5 1:6", "AAABBB", 3},
        SheetCase{"SheetsTogether", 3, true, 2, true, Mask(24, {1, 2, 3, 4}), kTogether44.c_str(), kOrder44.c_str(),
                  14},
        // 24 cells shared by 4 alternating designs: 6 each.
        SheetCase{"SheetsAlternating", 4, true, 1, false, QString(), kWholeSheet.c_str(), kMixedSheet.c_str(), 6},
        // A first sheet with every cell used is not fed at all.
        SheetCase{"FirstSheetAllMissing", 1, false, 2, true, QString(24, u'0'), "2:1 2:2", "AA", 2},
        // Missing cells after the last present one: the next label starts a new sheet.
        SheetCase{"MissingTail", 1, false, 3, true,
                  Mask(24, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}),
                  "1:1 1:2 2:1", "AAA", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelPrinter, AlternatingSheetsNumberEachDesignRoundedUp) {
    // 7 present cells for 3 alternating designs: A and B get 3 labels, C 2; "GesNr" is 3 for all.
    ProbeDocument d(3, 8, 3);
    TRecordingTarget target;
    TEtikettPrinter printer(d.doc, target);
    // With cells 1 to 17 masked, cells 18 to 24 remain: seven cells, and 7 / 3 rounded up is 3.
    printer.SheetChoices() =
        TSheetPrintChoices{{}, true, 1, Mask(24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}), false};
    ASSERT_EQ(printer.Print(), TEtikettPrinter::Outcome::Printed);
    EXPECT_EQ(d.Designs(), "ABCABCA");
    for (const ProbePrint& p : d.log)
        EXPECT_TRUE(p.text.endsWith(QStringLiteral("/3/{Other}"))) << p.text.toStdString();
}

TEST(LabelPrinter, ChosenDesignsOnly) {
    ProbeDocument d(3, 8, 3);
    TRecordingTarget target;
    TEtikettPrinter printer(d.doc, target);
    // Designs 2 and 0 in that order, two labels each, alternating: C, A, C, A.
    printer.SheetChoices() = TSheetPrintChoices{{2, 0}, false, 2, QString(), false};
    printer.Print();
    EXPECT_EQ(d.Designs(), "CACA");
    EXPECT_EQ(target.Labels().front().Design, 2);
}

// --- where a label lands

TEST(LabelPrinter, MarginsAndOffsetsOnEverySheet) {
    ProbeDocument d(2, 3, 1);
    TRecordingTarget target;
    // These offsets are subtracted from the device origin the probe sees, while Labels() keeps
    // sheet millimetres.
    target.SetPhysicalOffsets(30, 20);
    TEtikettPrinter printer(d.doc, target);
    printer.SetPrintOffsets(2.5, -1.0);
    // A sheet has six cells, so 6 + 6 + 2 labels fill three sheets, and labels 0, 6 and 12 open
    // them.
    printer.SheetChoices().Count = 14; // three sheets
    printer.Print();
    ASSERT_EQ(d.log.size(), 14u);
    for (size_t i : {0u, 6u, 12u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(target.Labels()[i].Cell, 1);
        // That is the 10 mm margin plus the 2.5 mm offset in X, and in Y the 15 mm margin less 1
        // mm.
        EXPECT_DOUBLE_EQ(target.Labels()[i].OriginX, 12.5);
        EXPECT_DOUBLE_EQ(target.Labels()[i].OriginY, 14.0);
        EXPECT_EQ(d.log[i].origin, QPoint(Device(12.5) - 30, Device(14.0) - 20));
    }
    // Cell 4 (second column, second row): (10 + 62.5 + 2.5, 15 + 31.5 - 1) mm.
    EXPECT_EQ(d.log[3].origin, QPoint(Device(75.0) - 30, Device(45.5) - 20));
}

// "Change" in the print dialog calibrates the offsets; the print that follows uses them.
TEST(LabelPrinter, OffsetsChangedInThePrintDialogApplyToThatPrint) {
    struct Calibrating : TPrintDialogs {
        bool RunSheetDialog(const TLabelDocument&, TPrintTarget&, TSheetPrintChoices&) override {
            // Saving from inside the dialog stands for the user's calibration.
            TDruckPositionData(3.0, -2.0).Save();
            return true;
        }
        bool RunPageDialog(const TLabelDocument&, TPrintTarget&, bool, TPagePrintChoices&) override { return true; }
        bool RunAreaDialog(const TLabelDocument&, TPrintTarget&, bool, TAreaPrintChoices&) override { return true; }
    } dialogs;
    // A different value is saved first, so the origin shows which offsets the print used.
    TDruckPositionData(1.0, 1.0).Save();
    ProbeDocument d(2, 3, 1);
    TRecordingTarget target;
    TEtikettPrinter printer(d.doc, target);
    printer.SetDialogs(&dialogs);
    ASSERT_EQ(printer.Print(), TEtikettPrinter::Outcome::Printed);
    ASSERT_FALSE(target.Labels().empty());
    EXPECT_DOUBLE_EQ(target.Labels()[0].OriginX, 10 + 3.0);
    EXPECT_DOUBLE_EQ(target.Labels()[0].OriginY, 15 - 2.0);

    // Offsets the caller gave stay.
    TEtikettPrinter given(d.doc, target);
    given.SetDialogs(&dialogs);
    given.SetPrintOffsets(0.5, 0.5);
    ASSERT_EQ(given.Print(), TEtikettPrinter::Outcome::Printed);
    // The target keeps the first print's labels, so front comes from the first print and back from
    // the second. Their X differs only by the offsets: the given 0.5 against the dialog's 3.0.
    EXPECT_DOUBLE_EQ(target.Labels().back().OriginX - target.Labels().front().OriginX, 0.5 - 3.0);
    // Resets the saved offsets so that later tests do not inherit them.
    TDruckPositionData(0, 0).Save();
}

TEST(LabelPrinter, ClipReachesHalfAGapAndHalfTheMarginAtTheEdges) {
    ProbeDocument d(3, 3, 1);
    TRecordingTarget target;
    TEtikettPrinter printer(d.doc, target);
    printer.SetPrintOffsets(0, 0);
    printer.SheetChoices().Count = 9;
    printer.Print();
    // In the expected clips, the right and bottom edges are the rounded edge plus 1.
    const auto clip = [&](int cell) { return target.Labels()[size_t(cell - 1)].Clip; };
    // The middle cell: half a gap (1.25 / 0.75 mm) all round; cell at (72.5, 46.5).
    EXPECT_EQ(clip(5), (TRect{Device(71.25), Device(45.75), Device(133.75) + 1, Device(77.25) + 1}));
    // The first cell: half the margins (5 / 7.5 mm) at the page edges.
    EXPECT_EQ(clip(1), (TRect{Device(5.0), Device(7.5), Device(71.25) + 1, Device(45.75) + 1}));
    // The last cell: the right and bottom margins count as the left and top ones.
    EXPECT_EQ(clip(9), (TRect{Device(133.75), Device(77.25), Device(200.0) + 1, Device(115.5) + 1}));
    // The same clip in millimetres relative to the cell corner: the 60 x 30 mm cell grown by 1.25
    // mm and 0.75 mm on each side.
    EXPECT_EQ(TEtikettPrinter::CellClipMM(d.doc.Sheet(), 5), QRectF(QPointF(-1.25, -0.75), QPointF(61.25, 30.75)));
}

TEST(LabelPrinter, LandscapeSheetTurnsTheDesignIntoTheCell) {
    ProbeDocument d(2, 3, 1);
    d.doc.Sheet().SetLandscape(1);
    ASSERT_TRUE(d.doc.Sheet().Landscape());
    TRecordingTarget target;
    TEtikettPrinter printer(d.doc, target);
    printer.SetPrintOffsets(0, 0);
    printer.Print();
    ASSERT_EQ(d.log.size(), 1u);
    const ProbePrint& p = d.log[0];
    EXPECT_TRUE(p.turned);
    // Drawn from the cell's bottom-left corner, the design's (x, y) at (y, -x): its top edge runs
    // along the cell's left edge.
    EXPECT_EQ(p.origin, QPoint(Device(10), Device(45)));
    // Under (x, y) to (y, -x), the probe's center (20, 8) becomes (8, -20).
    EXPECT_DOUBLE_EQ(p.centerX, 8);
    EXPECT_DOUBLE_EQ(p.centerY, -20);
    EXPECT_DOUBLE_EQ(p.angle, 270);
    // The figure is itself again afterwards.
    EXPECT_DOUBLE_EQ(d.probes[0]->CenterX(), 20);
}

// --- numbering and the figures' hooks

TEST(LabelPrinter, LabelVariablesCountDuringTheJobOnly) {
    ProbeDocument d(3, 8, 2);
    TRecordingTarget target;
    TEtikettPrinter printer(d.doc, target);
    // Five labels for each of the two designs, together: log entries 0 to 4 are A and 5 to 9 are
    // B.
    printer.SheetChoices().Count = 5;
    printer.Print();
    ASSERT_EQ(d.log.size(), 10u);
    EXPECT_EQ(d.log[2].text, "3/5/{Other}");
    EXPECT_EQ(d.log[5].text, "1/5/{Other}"); // B's own count
    // The hooks run once for the job, while begun and ended count once per label.
    EXPECT_EQ(d.probes[0]->hooks, QStringList({"start", "end"}));
    EXPECT_EQ(d.probes[0]->begun, 5);
    EXPECT_EQ(d.probes[0]->ended, 5);
    QString value;
    // After the job, lfdNr is back to 1 and GesNr to its "##" placeholder.
    ASSERT_TRUE(d.doc.Design(0).Variables().Lookup(QStringLiteral("lfdNr"), value));
    EXPECT_EQ(value, "1");
    ASSERT_TRUE(d.doc.Design(0).Variables().Lookup(QStringLiteral("GesNr"), value));
    EXPECT_EQ(value, "##");
}

// --- cancel and failures

TEST(LabelPrinter, CancelAbortsBetweenLabels) {
    ProbeDocument d(3, 8, 1);
    TRecordingTarget target;
    // Cancel is asked between labels, so exactly three labels get printed.
    CancelAfter progress(d.log, 3);
    TEtikettPrinter printer(d.doc, target);
    printer.SetProgress(&progress);
    printer.SheetChoices().Count = 30;
    EXPECT_EQ(printer.Print(), TEtikettPrinter::Outcome::JobCancelled);
    EXPECT_EQ(d.log.size(), 3u);
    // A cancel ends the target with abort rather than end, yet the figures' start and end hooks
    // still pair up.
    EXPECT_EQ(target.Events().last(), "abort");
    EXPECT_FALSE(target.Events().contains("end"));
    EXPECT_EQ(d.probes[0]->hooks, QStringList({"start", "end"}));
    // The first progress text is the localized cancel message filled in with 1 and 1.
    EXPECT_EQ(progress.texts.first(), LocFormat(QStringLiteral("IDS_DLGDRUCKABBRECHENMSG2"), {1, 1}));
}

TEST(LabelPrinter, CancelledPdfLeavesNoFileAndKeepsTheOldOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("labels.pdf");
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        if (existing) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        ProbeDocument d(3, 8, 1);
        TPdfFileTarget target(path);
        // 26 labels go past the 24 cells of sheet 1, so the cancel comes while the second page is
        // under way.
        CancelAfter progress(d.log, 26);
        TEtikettPrinter printer(d.doc, target);
        printer.SetProgress(&progress);
        printer.SheetChoices().Count = 30;
        EXPECT_EQ(printer.Print(), TEtikettPrinter::Outcome::JobCancelled);
        // Without an earlier file the folder stays empty. With one, only labels.pdf remains, still
        // holding "old".
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), existing ? QStringList{"labels.pdf"} : QStringList{});
        if (existing) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "old");
        }
    }
}

TEST(LabelPrinter, TargetFailureAbortsTheJobAndIsReported) {
    for (const char* call : {"BeginJob", "NewPage", "EndJob"}) {
        SCOPED_TRACE(call);
        ProbeDocument d(3, 8, 1);
        TRecordingTarget target;
        // Each pass makes a different target call fail, with "Paper jam" as the message.
        target.FailOn(QString::fromLatin1(call), 1, QStringLiteral("Paper jam"));
        TEtikettPrinter printer(d.doc, target);
        printer.SheetChoices().Count = 30;
        try {
            printer.Print();
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), "Paper jam");
        }
        EXPECT_FALSE(target.Events().contains("end"));
        // After a failed BeginJob there is no abort and no hook pair to check.
        if (QByteArray(call) != "BeginJob") {
            EXPECT_EQ(target.Events().last(), "abort");
            EXPECT_EQ(d.probes[0]->hooks, QStringList({"start", "end"}));
        }
        QString value;
        // Whichever call failed, lfdNr is back to 1.
        d.doc.Design(0).Variables().Lookup(QStringLiteral("lfdNr"), value);
        EXPECT_EQ(value, "1");
    }
}

TEST(LabelPrinter, PdfFailureNamesTheFile) {
    ProbeDocument d(3, 8, 1);
    // The folder does not exist, so the target cannot write the file, and the message must begin
    // with the path.
    TPdfFileTarget target(QStringLiteral("/nonexistent-folder/labels.pdf"));
    TEtikettPrinter printer(d.doc, target);
    try {
        printer.Print();
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith("/nonexistent-folder/labels.pdf: ")) << e.what();
    }
}

// --- sheets of one label

struct PageCase {
    const char* name;
    TPagePrintChoices choices;
    int maxCopies;
    const char* order;
    int pages;
};

class PagePath : public ::testing::TestWithParam<PageCase> {};

TEST_P(PagePath, PrintsDesignsOnePerPage) {
    const PageCase& c = GetParam();
    ProbeDocument d(1, 1, 3);
    // Design B is current and its first figure selected, for the Selection case.
    d.doc.SetCurrentDesignIndex(1);
    d.doc.Design(1).SelectFigure(0);
    TRecordingTarget target;
    target.SetMaxCopies(c.maxCopies);
    TEtikettPrinter printer(d.doc, target);
    // A sheet of one cell takes the page path.
    ASSERT_EQ(printer.ChoosePath(), TEtikettPrinter::Path::Page);
    printer.PageChoices() = c.choices;
    const auto outcome = printer.Print();
    EXPECT_EQ(d.Designs(), QString::fromLatin1(c.order));
    // A case with no pages expects NothingToPrint and no call on the target at all.
    if (c.pages == 0) {
        EXPECT_EQ(outcome, TEtikettPrinter::Outcome::NothingToPrint);
        EXPECT_TRUE(target.Events().isEmpty());
    } else {
        EXPECT_EQ(target.Events().filter("page").size() + 1, c.pages);
        EXPECT_EQ(target.Events().last(), "end");
    }
}

// In these cases the first field is the copy count. A 2 in the second field prints designs from
// the third field to the fourth: 2 to 3 gives BC, 0 to 9 is clamped to all three, and 3 to 2
// prints nothing. A 1 there prints only the current design. When the device allows 5 copies, the
// program prints each design once.
INSTANTIATE_TEST_SUITE_P(Cases, PagePath,
                         ::testing::Values(PageCase{"All", {1, 0, 1, 1}, 1, "ABC", 3},
                                           PageCase{"CopiesByTheProgram", {2, 0, 1, 1}, 1, "ABCABC", 6},
                                           PageCase{"CopiesByTheDevice", {2, 0, 1, 1}, 5, "ABC", 3},
                                           PageCase{"Range", {1, 2, 2, 3}, 1, "BC", 2},
                                           PageCase{"RangeClamped", {1, 2, 0, 9}, 1, "ABC", 3},
                                           PageCase{"RangeBackwards", {1, 2, 3, 2}, 1, "", 0},
                                           PageCase{"Selection", {2, 1, 1, 1}, 1, "BB", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabelPrinter, DialogCancelPrintsNothing) {
    // Every dialog refuses, so whichever path the printer chooses, it stops before touching the
    // target.
    struct Refusing : TPrintDialogs {
        bool RunSheetDialog(const TLabelDocument&, TPrintTarget&, TSheetPrintChoices&) override { return false; }
        bool RunPageDialog(const TLabelDocument&, TPrintTarget&, bool, TPagePrintChoices&) override { return false; }
        bool RunAreaDialog(const TLabelDocument&, TPrintTarget&, bool, TAreaPrintChoices&) override { return false; }
    } dialogs;
    ProbeDocument d(3, 8, 1);
    TRecordingTarget target;
    TEtikettPrinter printer(d.doc, target);
    printer.SetDialogs(&dialogs);
    EXPECT_EQ(printer.Print(), TEtikettPrinter::Outcome::DialogCancelled);
    EXPECT_TRUE(target.Events().isEmpty());
}

// --- CD sheets: one label per clip area

TEST(LabelPrinter, ClipAreasNumberEachAreaOnceInBothStyles) {
    for (int style : {int(TAreaPrintChoices::Inkjet), int(TAreaPrintChoices::Laser)}) {
        SCOPED_TRACE(style);
        TLabelDocument doc;
        // The fixture sheet has clip areas instead of a grid of cells.
        TEtikettFiler(doc).LoadFromFile(FixturePath("cd-sheet.lab"));
        std::vector<ProbePrint> log;
        // On "Ring 1" (the first area) and in "Etikett 3" (the sixth).
        for (const QPointF& at : {QPointF(148, 200), QPointF(42, 36)}) {
            auto probe = std::make_unique<ProbeFigure>(&doc, &log, QStringLiteral("P"));
            probe->SetCenterX(at.x());
            probe->SetCenterY(at.y());
            probe->SetWidth(10);
            probe->SetHeight(4);
            doc.Design(0).AddFigure(std::move(probe));
        }
        // At 100 dpi, with page images kept, pixels are probed with Device(..., 100).
        TRecordingTarget target(100, true);
        TEtikettPrinter printer(doc, target);
        printer.SetPrintOffsets(0, 0);
        ASSERT_EQ(printer.ChoosePath(), TEtikettPrinter::Path::Area);
        printer.AreaChoices().PrintStyle = style;
        ASSERT_EQ(printer.Print(), TEtikettPrinter::Outcome::Printed);
        // Six areas give six labels, but only the two probes log anything; their numbers 1 and 6
        // show that each area counts once.
        EXPECT_EQ(target.Labels().size(), 6u);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].text, "1/1/{Other}");
        EXPECT_EQ(log[1].text, "6/1/{Other}");
        const QImage& page = target.PageImages().at(0);
        // The probe is black at each of its centers, and the page is white at (42, 70) mm outside
        // it.
        EXPECT_EQ(page.pixelColor(Device(148, 100), Device(200, 100)), QColor(Qt::black));
        EXPECT_EQ(page.pixelColor(Device(42, 100), Device(36, 100)), QColor(Qt::black));
        EXPECT_EQ(page.pixelColor(Device(42, 100), Device(70, 100)), QColor(Qt::white));
    }
}

// --- output into a PDF file

TEST(LabelPrinter, PdfHasTheSheetsAndTheLabelsInPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("labels.pdf");
    ProbeDocument d(3, 8, 1);
    TPdfFileTarget target(path);
    TEtikettPrinter printer(d.doc, target);
    printer.SetPrintOffsets(0, 0);
    printer.SheetChoices().Count = 30;
    ASSERT_EQ(printer.Print(), TEtikettPrinter::Outcome::Printed);
    // The 30 labels need a second 24-cell sheet, hence 2 pages.
    const QString info = ToolOutput("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    // A4 within 0.2 mm (0.57 pt).
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // 210 mm is 595.28 pt and 297 mm is 841.89 pt.
    EXPECT_NEAR(size.captured(1).toDouble(), 210 / 25.4 * 72, 0.57);
    EXPECT_NEAR(size.captured(2).toDouble(), 297 / 25.4 * 72, 0.57);
    // Only page 1 is rendered, at 300 dpi, into page-1.png.
    ToolOutput("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-png", path, dir.filePath("page")});
    const QImage page(dir.filePath("page-1.png"));
    ASSERT_FALSE(page.isNull());
    // The probe of cell 1 fills (15, 6) - (25, 10) mm of the label at (10, 15): look at a window
    // around it.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    // Scans 15 to 30 mm down and 20 to 40 mm across for dark pixels and takes their bounding box,
    // its right and bottom one past the last dark pixel.
    for (int y = Device(15); y < Device(30); ++y)
        for (int x = Device(20); x < Device(40); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    // One pixel at 300 dpi is 25.4 / 300, about 0.085 mm.
    const double mm = 25.4 / 300;
    // The expected box runs from 10 + 15 = 25 to 35 mm across and from 15 + 6 = 21 to 25 mm down.
    EXPECT_NEAR(left * mm, 25, 0.2);
    EXPECT_NEAR(right * mm, 35, 0.2);
    EXPECT_NEAR(top * mm, 21, 0.2);
    EXPECT_NEAR(bottom * mm, 25, 0.2);
}

// --- preview pages

TEST(LabelPreview, SheetsAsThePrintMakesThem) {
    ProbeDocument d(2, 2, 1);
    // Four cells with 1 and 2 masked: page 1 takes cells 3 and 4, and page 2 cells 1 to 3, so
    // log[2] is page 2's first label.
    const TSheetPrintChoices choices{{}, false, 5, Mask(4, {1, 2}), true};
    const TPreviewPages pages = GeneratePreviewPages(d.doc, choices);
    EXPECT_EQ(pages.Pages.size(), 2u);
    ASSERT_EQ(d.log.size(), 5u);
    // The first label of page 2 sits in cell 1 at the margins.
    const int dpi = pages.Dpi;
    EXPECT_EQ(d.log[2].origin, QPoint(Device(10, dpi), Device(15, dpi)));
    EXPECT_EQ(d.log[1].text, "1/##/{Other}"); // not numbered
    EXPECT_EQ(d.probes[0]->hooks, QStringList({"start(preview)", "end(preview)"}));
    EXPECT_EQ(d.probes[0]->begun, 5);
    // The page size is A4 in the preview's own device pixels.
    EXPECT_EQ(pages.PageSize, QSize(Device(210, dpi), Device(297, dpi)));
}

TEST(LabelPreview, StopsAtAPageBreak) {
    ProbeDocument d(3, 8, 1);
    std::vector<int> asked;
    // The callback is asked at the page break with page 1, and returning false stops the preview.
    const TPreviewPages pages = GeneratePreviewPages(d.doc, TSheetPrintChoices{{}, false, 60, {}, true}, [&](int page) {
        asked.push_back(page);
        return false;
    });
    EXPECT_TRUE(pages.Stopped);
    EXPECT_EQ(pages.Pages.size(), 1u);
    EXPECT_EQ(asked, std::vector<int>{1});
    // All 24 cells of the first page are drawn before it stops.
    EXPECT_EQ(d.log.size(), 24u);
}

TEST(LabelPreview, ClipsAsThePrintDoes) {
    // A probe reaching 5 mm beyond its label's right edge into a 6 mm gap: both the print and the
    // preview cut it 3 mm (half the gap) beyond the edge.
    ProbeDocument d(2, 1, 1);
    d.doc.Sheet().SetGapX(6);
    // Center 60 with width 10 spans 55 to 65 mm in a 60 mm label, 5 mm past its right edge; half
    // the 6 mm gap allows 3 mm.
    d.probes[0]->SetCenterX(60);
    d.probes[0]->SetWidth(10);
    const TPreviewPages pages = GeneratePreviewPages(d.doc, TSheetPrintChoices{{}, false, 1, {}, true});
    ASSERT_EQ(pages.Pages.size(), 1u);
    const int dpi = pages.Dpi;
    QImage image(pages.PageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawPicture(0, 0, pages.Pages[0]);
    // A row 8 mm into the label, below the 15 mm top margin.
    const int y = Device(15 + 8, dpi);
    // 62 mm lies inside the clip edge at 63 mm and 64 mm beyond it, so the pixel is black, then
    // white.
    EXPECT_EQ(qGray(image.pixel(Device(10 + 62, dpi), y)), 0);
    EXPECT_EQ(qGray(image.pixel(Device(10 + 64, dpi), y)), 255);

    // Same dpi as the preview, so the same pixel positions apply to both.
    TRecordingTarget target(dpi, true);
    TEtikettPrinter printer(d.doc, target);
    printer.SetPrintOffsets(0, 0);
    printer.Print();
    const QImage& printed = target.PageImages().at(0);
    EXPECT_EQ(qGray(printed.pixel(Device(10 + 62, dpi), y)), 0);
    EXPECT_EQ(qGray(printed.pixel(Device(10 + 64, dpi), y)), 255);
}

TEST(LabelPrinter, CutLinesOnEverySheet) {
    ProbeDocument d(3, 8, 1);
    d.doc.Sheet().SetCutMarks(QStringLiteral("TA_DINA5")); // one cut across at 148.5 mm
    TRecordingTarget target(100, true);
    TEtikettPrinter printer(d.doc, target);
    printer.SetPrintOffsets(0, 0);
    printer.SheetChoices().Count = 30;
    printer.Print();
    ASSERT_EQ(target.PageImages().size(), 2u);
    // Counts dark pixels in three rows around the given height, within 9 mm of the page's left
    // edge and so inside the 10 mm margin, away from any label.
    const auto darkInMargin = [](const QImage& page, double yMM) {
        int dark = 0;
        for (int y = Device(yMM, 100) - 1; y <= Device(yMM, 100) + 1; ++y)
            for (int x = 0; x < Device(9, 100); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    for (const QImage& page : target.PageImages()) {
        // The cut at 148.5 mm shows as dark pixels, while at 100 mm the margin stays clear.
        EXPECT_GT(darkInMargin(page, 148.5), 5);
        EXPECT_EQ(darkInMargin(page, 100), 0);
    }
}

TEST(LabelPrinter, PdfTextIsTextAtItsPlace) {
    // The address label's text box starts 3 mm into the label; the label in cell 5 sits at
    // (7.25 + 66, 15.15 + 38.1) mm.
    TLabelDocument doc;
    TEtikettFiler(doc).LoadFromFile(FixturePath("address-3x7.lab"));
    QTemporaryDir dir;
    const QString path = dir.filePath("labels.pdf");
    TPdfFileTarget target(path);
    TEtikettPrinter printer(doc, target);
    printer.SetPrintOffsets(0, 0);
    // Design 0 only, one label, with cells 1 to 4 of the 21 masked, so the label goes to cell 5.
    printer.SheetChoices() = TSheetPrintChoices{{0}, false, 1, Mask(21, {1, 2, 3, 4}), true};
    ASSERT_EQ(printer.Print(), TEtikettPrinter::Outcome::Printed);
    // With -bbox, pdftotext lists each word with its box in points.
    const QString words = ToolOutput("pdftotext", {"-bbox", path, "-"});
    const QRegularExpressionMatch jane =
        QRegularExpression("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">Jane</word>")
            .match(words);
    ASSERT_TRUE(jane.hasMatch()) << words.toStdString();
    // xMin in points converts to millimetres by 25.4 / 72, and the expected value is 7.25 + 66 + 3
    // = 76.25 mm.
    EXPECT_NEAR(jane.captured(1).toDouble() * 25.4 / 72, 7.25 + 66 + 3, 0.2);
    EXPECT_TRUE(words.contains(">Springfield</word>"));
}
