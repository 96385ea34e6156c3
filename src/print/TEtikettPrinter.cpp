/*
 * Prints a label document to a TPrintTarget by one of four paths chosen from the document: a label
 * sheet filled cell by cell, one page per design, the clip areas of a one-cell sheet, or a data
 * merge from a record source. Each path runs its optional dialog, gathers the designs and drives a
 * Job. The Job owns the canvas, begins the target job and the designs' print hooks at the first
 * label, moves origin and clip to each cell, starts new sheets, and finishes or aborts the target.
 * Its destructor aborts an unfinished job, closes the hooks, resets the designs' variables and
 * hides the progress, so exceptions and early returns clean up too.
 */
#include "print/TEtikettPrinter.h"

#include "base/TDebug.h"
#include "base/TLocalizer.h"
#include "document/TEinzelEtikett.h"
#include "document/TEtikett.h"
#include "document/TLabelDocument.h"
#include "platform/AppError.h"
#include "platform/TCanvas.h"
#include "platform/TPainterCanvas.h"
#include "print/TCellSequence.h"
#include "print/TDruckPositionData.h"
#include "print/TPrintInteraction.h"
#include "print/TPrintTarget.h"
#include "print/TRecordSourceAdapter.h"
#include "records/TRecordSource.h"
#include "render/TRegionScaleCanvas.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Resolution of the picture a clip area is rendered into for laser style; one millimetre is 300 /
// 25.4 ≈ 11.8 pixels.
constexpr int kAreaBitmapDpi = 300;
// The largest side of the bitmap one clip area is rendered into.
constexpr int kMaxAreaBitmapSide = 6000;

QString Msg(const char* key) {
    return LocText(QString::fromLatin1(key));
}

// The cells of a sheet, or an error for counts no stock can have.
int SheetCells(const TEtikett& sheet) {
    // The count is checked as a 64-bit value, so a huge CountX · CountY product is refused before
    // it is narrowed to int.
    const long long cells = sheet.CellCount();
    if (sheet.CountX() < 1 || sheet.CountY() < 1 || cells > TEtikett::MaxLabelsPerPage)
        throw AppError(QStringLiteral("The label sheet has %1 x %2 labels and cannot be printed.")
                           .arg(sheet.CountX())
                           .arg(sheet.CountY()));
    // Every size must be a finite number strictly between 0 and 10000 millimetres.
    const auto sane = [](double v) { return std::isfinite(v) && v > 0 && v < 10000; };
    if (!sane(sheet.PageWidth()) || !sane(sheet.PageHeight()) || !sane(sheet.LabelWidth()) ||
        !sane(sheet.LabelHeight()))
        throw AppError(QStringLiteral("The label sheet's sizes cannot be printed."));
    return int(cells);
}

// The special stocks whose printed labels get two corners masked white.
void DrawSpecialMasks(const TEtikett& sheet, TScaleCanvas& canvas) {
    // Any other background kind returns before the pen or brush is touched. The points are in the
    // label's millimetre coordinates, and the first polygon is the same for all three kinds.
    const QString& kind = sheet.BackgroundKind();
    QPointF second[4];
    if (kind == u"BORVIKSTERNE1")
        std::copy_n(std::begin({QPointF(101.1, 35.9), QPointF(82.1, 35.9), QPointF(89.1, 8.9), QPointF(101.1, 8.9)}), 4,
                    second);
    else if (kind == u"BORVIKSTERNE2")
        std::copy_n(std::begin({QPointF(101.1, 40.1), QPointF(82.1, 40.1), QPointF(89.1, 13.1), QPointF(101.1, 13.1)}),
                    4, second);
    else if (kind == u"BORVIKSTERNE3")
        std::copy_n(std::begin({QPointF(65.5, 40.1), QPointF(46.5, 40.1), QPointF(53.5, 13.1), QPointF(65.5, 13.1)}), 4,
                    second);
    else
        return;
    const QPointF first[4] = {QPointF(-2, -2), QPointF(17, -2), QPointF(10, 25), QPointF(-2, 25)};
    canvas.SetPen(TPen{Qt::white});
    canvas.SetBrush(TBrush{Qt::white});
    canvas.Polygon(first, 4);
    canvas.Polygon(second, 4);
    // The pen and brush are left black on white for the drawing that follows.
    canvas.SetPen(TPen{Qt::black});
    canvas.SetBrush(TBrush{Qt::white});
}

// The grey picture a monochrome printer gets: 0.3 red + 0.59 green + 0.11 blue, rounded.
QImage ToGrey(const QImage& source) {
    // Converting to RGB32 first lets every pixel be read as one QRgb whatever the source format.
    // The weights sum to 1, so white stays 255 and black stays 0.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = uchar(std::lrint(0.3 * qRed(in[x]) + 0.59 * qGreen(in[x]) + 0.11 * qBlue(in[x])));
    }
    return grey;
}

} // namespace

// --- one running job: the target, the canvas and the cell placement

struct TEtikettPrinter::Job {
    // Keeps references to the printer, its sheet and its target, so a Job must not outlive its
    // TEtikettPrinter.
    Job(TEtikettPrinter& printer, std::vector<TEinzelEtikett*> designs)
        : p(printer), sheet(printer.document_.Sheet()), target(printer.target_), designs(std::move(designs)) {}
    ~Job() {
        // started && !finished means BeginJob succeeded but End was not reached, so the target job
        // is aborted and the hooks are closed. The variables of every design are reset on all
        // paths.
        if (started && !finished) {
            target.AbortJob();
            EndHooks();
        }
        for (TEinzelEtikett* design : designs)
            design->Variables().Reset();
        if (p.progress_ && shown) p.progress_->Hide();
    }

    // Raises the target's failure; the job is aborted by the destructor.
    [[noreturn]] void Failed() {
        // An empty reason is replaced by a generic one, so the AppError always carries text.
        QString reason = target.LastError();
        if (reason.isEmpty()) reason = QStringLiteral("The printer reported an error.");
        throw AppError(reason);
    }

    bool Cancelled() {
        // Once the progress reports a cancel the flag stays set, and later calls answer true
        // without asking again.
        if (!cancelled && p.progress_ && p.progress_->Cancelled()) cancelled = true;
        return cancelled;
    }

    void Progress(const QString& text) {
        if (p.progress_) p.progress_->SetText(text);
    }

    void Begin(const QString& firstMessage) {
        if (p.progress_) {
            p.progress_->Show();
            shown = true;
        }
        Progress(firstMessage);
        const QString title = p.title_.isEmpty() ? QStringLiteral("Kartello Label") : p.title_;
        // started is set before BeginJob and cleared only when BeginJob reports failure, so the
        // destructor does not abort a job that never began.
        started = true;
        if (!target.BeginJob(title, QSizeF(sheet.PageWidth(), sheet.PageHeight()))) {
            started = false;
            Failed();
        }
        // A hook that throws a std::exception is only traced, and the other designs still start.
        for (TEinzelEtikett* design : designs) {
            try {
                design->StartPrintJob(false);
            } catch (const std::exception&) {
                TDebug::Instance().Trace(QStringLiteral("Fehler in TEtikettPrinter.StartPrintJob"));
            }
        }
        // Set after all hooks were attempted; EndHooks checks and clears it, so the end hooks run
        // at most once.
        hooksStarted = true;
        // The print dialog may have changed the calibration, or chosen another printer.
        p.ReadPrintOffsets();
        // The canvas is bound after the offsets are reread, so its origin includes them.
        // PlaceCell(1) gives the canvas an origin and clip before the caller places its own cell.
        BindCanvas();
        PlaceCell(1);
    }

    void EndHooks() {
        if (!hooksStarted) return;
        hooksStarted = false;
        for (TEinzelEtikett* design : designs) {
            try {
                design->EndPrintJob(false);
            } catch (const std::exception&) {
                TDebug::Instance().Trace(QStringLiteral("Fehler in TEtikettPrinter.EndPrintJob"));
            }
        }
    }

    // Completes the job (or aborts it after a cancel).
    TEtikettPrinter::Outcome End() {
        // The hooks close before the target finishes, in both branches. A cancelled job is aborted
        // without cut marks or EndJob.
        Progress(Msg("IDS_DLGDRUCKABBRECHENMSG3"));
        EndHooks();
        if (cancelled) {
            target.AbortJob();
            finished = true;
            return Outcome::JobCancelled;
        }
        // The last sheet gets its cut marks before EndJob. finished is set only after EndJob
        // succeeds, so on failure the destructor aborts the job.
        PageEnd();
        if (!target.EndJob()) Failed();
        finished = true;
        return Outcome::Printed;
    }

    // A new canvas for the target's surface (again after every new page: a target may change it).
    void BindCanvas() {
        // A new TRegionScaleCanvas is made only when the target hands out a different surface; the
        // same surface keeps the existing canvas, its origin and its clip.
        TCanvas* surface = target.Canvas();
        if (!surface) {
            QString reason = target.LastError();
            throw AppError(reason.isEmpty() ? QStringLiteral("The printer has no page to draw on.") : reason);
        }
        if (canvas && canvas->Canvas() == surface) return;
        canvas = std::make_unique<TRegionScaleCanvas>(surface);
        canvas->SetTurned(sheet.Landscape() != 0);
        canvas->Init(TCustomScaler::InitPrinter);
        ApplyOrigin();
    }

    void ApplyOrigin() {
        // The origin is the calibration offset plus the cell position: an offset of 1.5 mm and a
        // cell at x = 10 mm put the origin at 11.5 mm.
        canvas->SetOriginX(float(p.printOffsetX_ + cellX));
        canvas->SetOriginY(float(p.printOffsetY_ + cellY));
    }

    // Origin and clip of cell n of the current sheet.
    void PlaceCell(int n) {
        cell = n;
        const QPointF origin = CellOriginMM(sheet, n);
        cellX = origin.x();
        cellY = origin.y();
        ApplyOrigin();
        const QRectF clip = CellClipMM(sheet, n);
        // The cell's millimetre clip is converted to canvas coordinates, then to device pixels
        // when the surface has a mapping. The right and bottom edges get +1 so the far pixel is
        // included.
        QPoint a(canvas->XToDev(clip.left()), canvas->YToDev(clip.top()));
        QPoint b(canvas->XToDev(clip.right()), canvas->YToDev(clip.bottom()));
        TCanvas* surface = canvas->Canvas();
        if (surface->HasMapping()) {
            a = surface->LogicalToDevice(a);
            b = surface->LogicalToDevice(b);
        }
        clipRect = TRect{a.x(), a.y(), b.x() + 1, b.y() + 1};
        const TRegion region = TRegion::Rect(clipRect.Left, clipRect.Top, clipRect.Right, clipRect.Bottom);
        surface->SelectClipRegion(&region);
        // The landscape shift of one label height comes after the clip is set, so the clip stays
        // at the unshifted cell.
        if (sheet.Landscape()) {
            cellY += sheet.LabelHeight();
            ApplyOrigin();
        }
    }

    // Reports the unshifted cell origin plus the offset, so in landscape the placement does not
    // include the shift PlaceCell applied to the canvas.
    void Placed(int design) {
        const QPointF origin = CellOriginMM(sheet, cell);
        target.LabelPlaced(
            TLabelPlacement{page, cell, design, p.printOffsetX_ + origin.x(), p.printOffsetY_ + origin.y(), clipRect});
    }

    // The cut lines of the finished sheet, drawn in page millimetres.
    void PageEnd() {
        // The cut marks are drawn with the cell position at zero and no clip: the origin is just
        // the calibration offset, and marks anywhere on the page stay visible.
        cellX = cellY = 0;
        canvas->Canvas()->SelectClipRegion(nullptr);
        ApplyOrigin();
        sheet.DrawCutMarks(*canvas);
    }

    // The finished sheet gets its cut marks before NewPage. The surface may change, so the canvas
    // is rebound and its clip cleared.
    void NewSheet() {
        PageEnd();
        Progress(Msg("IDS_DLGDRUCKABBRECHENMSG3"));
        if (!target.NewPage()) Failed();
        BindCanvas();
        canvas->Canvas()->SelectClipRegion(nullptr);
    }

    // Goes to the slot's cell: the job starts at the first one, a new sheet begins where the page
    // changes. False once the job is cancelled.
    bool Reach(const TCellSequence::Slot& slot) {
        // The first call begins the job with this label's text as the first message. A changed
        // slot.Page draws the cut marks and starts a new sheet. The cancel check comes after both.
        const QString text = LocFormat(QStringLiteral("IDS_DLGDRUCKABBRECHENMSG2"), {slot.Cell, slot.Page});
        if (!started) {
            Begin(text);
            page = slot.Page;
        } else if (slot.Page != page) {
            page = slot.Page;
            NewSheet();
        }
        if (Cancelled()) return false;
        Progress(text);
        PlaceCell(slot.Cell);
        return true;
    }

    void PrintLabel(TEinzelEtikett& design, bool numbering) { PrintLabelOn(design, numbering, *canvas); }

    // With numbering, GesNr is set to totalNumber_ before BeginLabel and lfdNr is incremented
    // after EndLabel. Merge printing passes false and brackets each record itself. The special
    // masks are drawn after the figures so they cover them, and the aborted callback lets a design
    // stop drawing on cancel.
    void PrintLabelOn(TEinzelEtikett& design, bool numbering, TRegionScaleCanvas& on) {
        if (numbering) {
            design.Variables().SetValue(QStringLiteral("GesNr"), QString::number(p.totalNumber_));
            design.BeginLabel();
        }
        const auto aborted = [this] { return Cancelled(); };
        if (p.selectedOnly_)
            design.PrintSelected(on, aborted);
        else
            design.PrintAll(on, aborted);
        DrawSpecialMasks(sheet, on);
        if (numbering) {
            design.EndLabel();
            design.Variables().Increment(QStringLiteral("lfdNr"));
        }
    }

    TEtikettPrinter& p;
    const TEtikett& sheet;
    TPrintTarget& target;
    std::vector<TEinzelEtikett*> designs;
    std::unique_ptr<TRegionScaleCanvas> canvas;
    // page is the current sheet number from 1, and cell is the cell last placed.
    int page = 1;
    int cell = 1;
    // The cell origin in millimetres without the offset; in landscape, cellY includes the label
    // height once PlaceCell has run.
    double cellX = 0, cellY = 0;
    // The device rectangle of the current clip, which Placed reports to the target.
    TRect clipRect;
    bool started = false, finished = false, cancelled = false, shown = false, hooksStarted = false;
};

// --- geometry shared with the preview

QPointF TEtikettPrinter::CellOriginMM(const TEtikett& sheet, int cell) {
    // Cells run row by row from 1. With CountX = 3, cell 5 is column 1, row 1 (zero-based), so its
    // origin is MarginLeft + LabelWidth + GapX across and MarginTop + LabelHeight + GapY down.
    const int countX = std::max(sheet.CountX(), 1);
    const int c = (cell - 1) % countX, r = (cell - 1) / countX;
    return QPointF(double(sheet.LabelWidth() + sheet.GapX()) * c + sheet.MarginLeft(),
                   double(sheet.LabelHeight() + sheet.GapY()) * r + sheet.MarginTop());
}

QRectF TEtikettPrinter::CellClipMM(const TEtikett& sheet, int cell) {
    // The result is relative to the cell origin. Inner edges reach halfway into the gap and outer
    // edges reach half the left or top margin. Example: width 50, gap 4, left margin 10, three
    // columns: the first cell spans -5 to 52, the middle -2 to 52 and the last -2 to 55.
    const int countX = std::max(sheet.CountX(), 1), countY = std::max(sheet.CountY(), 1);
    const int c = (cell - 1) % countX, r = (cell - 1) / countX;
    const double w = sheet.LabelWidth(), h = sheet.LabelHeight();
    const double halfMarginX = sheet.MarginLeft() / 2.0, halfMarginY = sheet.MarginTop() / 2.0;
    double left = -sheet.GapX() / 2.0, right = w + sheet.GapX() / 2.0;
    double top = -sheet.GapY() / 2.0, bottom = h + sheet.GapY() / 2.0;
    if (countX == 1) left = -halfMarginX, right = w + halfMarginX;
    if (countY == 1) top = -halfMarginY, bottom = h + halfMarginY;
    // The right and bottom page margins count as equal to the left and top ones.
    if (c == 0) left = -halfMarginX;
    if (c == countX - 1) right = w + halfMarginX;
    if (r == 0) top = -halfMarginY;
    if (r == countY - 1) bottom = h + halfMarginY;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QString TEtikettPrinter::NormalizedMask(const QString& mask, int cells) {
    // The result has exactly one character per cell, '1' by default. Only '0' carries over from
    // the mask; other characters count as present and extra ones are dropped, so "0x" with 4 cells
    // gives "0111". A negative cell count gives an empty string.
    QString result(std::max(cells, 0), u'1');
    for (int i = 0; i < result.size() && i < mask.size(); ++i)
        if (mask[i] == u'0') result[i] = u'0';
    return result;
}

// --- the printer

TEtikettPrinter::TEtikettPrinter(const TLabelDocument& document, TPrintTarget& target)
    : document_(document), target_(target) {
    // The offsets are read now and again when each job begins, unless SetPrintOffsets fixed them.
    // The page range ends at the last design by default.
    ReadPrintOffsets();
    pageChoices_.To = document.DesignCount();
}

void TEtikettPrinter::ReadPrintOffsets() {
    if (offsetsGiven_) return;
    // Constructing TDruckPositionData reads the settings anew on every call.
    const TDruckPositionData offsets;
    printOffsetX_ = offsets.OffsetX;
    printOffsetY_ = offsets.OffsetY;
}

TEtikettPrinter::~TEtikettPrinter() = default;

void TEtikettPrinter::SetPrintOffsets(double x, double y) {
    // Non-finite values become 0. From now on ReadPrintOffsets leaves both offsets alone.
    offsetsGiven_ = true;
    printOffsetX_ = std::isfinite(x) ? x : 0;
    printOffsetY_ = std::isfinite(y) ? y : 0;
}

TEtikettPrinter::Path TEtikettPrinter::ChoosePath() const {
    // A record source takes precedence. Otherwise a multi-cell sheet uses the sheet path, and a
    // one-cell sheet uses clip areas only when the clip-to-ring option is both visible and
    // checked.
    if (records_) return Path::Merge;
    const TEtikett& sheet = document_.Sheet();
    if (sheet.CellCount() != 1) return Path::Sheet;
    if (document_.ClipToRingVisible() && document_.ClipToRingChecked()) return Path::Area;
    return Path::Page;
}

TEtikettPrinter::Outcome TEtikettPrinter::Print() {
    // The paper is prepared before any dialog runs. The return after the switch is reached only
    // for a Path value that no case handles.
    target_.PreparePaper(QSizeF(document_.Sheet().PageWidth(), document_.Sheet().PageHeight()));
    switch (ChoosePath()) {
    case Path::Sheet:
        return RunSheet();
    case Path::Page:
        return RunPages();
    case Path::Area:
        return RunAreas();
    case Path::Merge:
        return RunMerge();
    }
    return Outcome::NothingToPrint;
}

TEtikettPrinter::Outcome TEtikettPrinter::RunSheet() {
    const TEtikett& sheet = document_.Sheet();
    // The sheet is checked before the dialog, so an unprintable sheet raises before the user sees
    // it.
    const int cells = SheetCells(sheet);
    if (dialogs_ && !dialogs_->RunSheetDialog(document_, target_, sheetChoices_)) return Outcome::DialogCancelled;
    std::vector<int> indices = sheetChoices_.Designs;
    if (indices.empty())
        for (int i = 0; i < document_.DesignCount(); ++i)
            indices.push_back(i);
    // Indices are validated and deduplicated in their first order. indices keeps the document
    // index of each design for Placed, while slot.Design indexes the local list.
    std::vector<int> kept;
    for (int i : indices)
        if (i >= 0 && i < document_.DesignCount() && std::find(kept.begin(), kept.end(), i) == kept.end())
            kept.push_back(i);
    indices = kept;
    std::vector<TEinzelEtikett*> designs;
    for (int i : indices)
        designs.push_back(&document_.Design(i));
    TCellSequence sequence(cells, NormalizedMask(sheetChoices_.PresentMask, cells), int(designs.size()),
                           sheetChoices_.BySheets, sheetChoices_.Count, sheetChoices_.KeepTogether);
    // Set before the Job exists; PrintLabel writes it into GesNr for every label.
    totalNumber_ = sequence.TotalNumber();
    // A zero total returns before any job or hook starts. This happens with no designs, a count of
    // 0, or designs kept together with fewer cells than designs.
    if (sequence.Total() == 0) return Outcome::NothingToPrint;

    Job job(*this, designs);
    // Each design's lfdNr starts at 1 and PrintLabel increments it per label, so every design
    // numbers its own labels.
    for (TEinzelEtikett* design : designs)
        design->Variables().SetValue(QStringLiteral("lfdNr"), QStringLiteral("1"));
    target_.SetCopies(1);
    TCellSequence::Slot slot;
    while (sequence.Next(slot)) {
        if (!job.Reach(slot)) break;
        job.Placed(indices[size_t(slot.Design)]);
        job.PrintLabel(*designs[size_t(slot.Design)], true);
        // The clip is dropped after each label, so nothing drawn between labels is confined to the
        // last cell.
        job.canvas->Canvas()->SelectClipRegion(nullptr);
    }
    return job.End();
}

TEtikettPrinter::Outcome TEtikettPrinter::RunPages() {
    const int current = document_.CurrentDesignIndex();
    const bool hasSelection =
        current >= 0 && current < document_.DesignCount() && document_.Design(current).SelectedCount() > 0;
    if (dialogs_ && !dialogs_->RunPageDialog(document_, target_, hasSelection, pageChoices_))
        return Outcome::DialogCancelled;
    // Called for its checks: an unprintable sheet raises here, after the dialog.
    SheetCells(document_.Sheet());
    // designFilter_ restricts and orders the designs; empty means all, and out-of-range indices
    // are removed.
    std::vector<int> all = designFilter_;
    if (all.empty())
        for (int i = 0; i < document_.DesignCount(); ++i)
            all.push_back(i);
    std::erase_if(all, [&](int i) { return i < 0 || i >= document_.DesignCount(); });
    std::vector<int> pages;
    if (pageChoices_.PrintRange == TPagePrintChoices::Selection) {
        // Every label printed afterwards through this printer draws only selected figures.
        selectedOnly_ = true;
        if (current >= 0 && current < document_.DesignCount()) pages.push_back(current);
    } else if (pageChoices_.PrintRange == TPagePrintChoices::FromTo) {
        const int n = int(all.size());
        // From and To are 1-based positions in the filtered list, clamped to 1..n. With n = 5,
        // From 2 and To 9 print positions 2 to 5. The unclamped values decide emptiness, so From 6
        // and To 3 print nothing.
        const int from = std::clamp(pageChoices_.From, 1, std::max(n, 1));
        const int to = std::clamp(pageChoices_.To, 1, std::max(n, 1));
        // A range from a later design to an earlier one holds nothing.
        if (pageChoices_.From <= pageChoices_.To)
            for (int i = from; i <= to && i <= n; ++i)
                pages.push_back(all[size_t(i - 1)]);
    } else {
        pages = all;
    }
    if (pages.empty()) return Outcome::NothingToPrint;
    // passes are copies the program makes itself. GesNr equals the number of passes.
    const int passes = CopyPasses(pageChoices_.Copies);
    totalNumber_ = passes;
    std::vector<TEinzelEtikett*> designs;
    for (int i : pages)
        if (std::find(designs.begin(), designs.end(), &document_.Design(i)) == designs.end())
            designs.push_back(&document_.Design(i));
    Job job(*this, designs);
    for (TEinzelEtikett* design : designs)
        design->Variables().SetValue(QStringLiteral("lfdNr"), QStringLiteral("1"));
    // Each pass prints every chosen page in order. The first page of the first pass begins the
    // job; every later page draws cut marks and starts a new sheet, with the sheet number counted
    // here.
    for (int pass = 1; pass <= passes && !job.cancelled; ++pass) {
        const QString text = LocFormat(QStringLiteral("IDS_DLGDRUCKABBRECHENMSG1"), {pass});
        for (size_t k = 0; k < pages.size(); ++k) {
            if (pass == 1 && k == 0) {
                job.Begin(text);
            } else {
                ++job.page;
                job.NewSheet();
            }
            // A cancel ends this pass, and the outer condition prevents further passes.
            if (job.Cancelled()) break;
            job.Progress(text);
            job.PlaceCell(1);
            job.Placed(pages[k]);
            job.PrintLabel(document_.Design(pages[k]), true);
            job.canvas->Canvas()->SelectClipRegion(nullptr);
        }
    }
    return job.End();
}

int TEtikettPrinter::CopyPasses(int chosen) {
    // The driver makes the copies when it can; otherwise the program prints them one pass each.
    const int copies = std::clamp(chosen, 1, 1000);
    // With copies clamped to 1..1000, the driver makes them only when it allows more than
    // requested. 5 copies with MaxCopies 10 set 5 on the driver and run one pass; with MaxCopies 5
    // the driver gets 1 and the program runs 5 passes.
    const bool driver = copies > 1 && copies < target_.MaxCopies();
    target_.SetCopies(driver ? copies : 1);
    return driver ? 1 : copies;
}

// --- printing with data

TMergeRange MergeRange(TMergePrintChoices& c, long long recordCount, int cells, const QString& presentMask) {
    // Returns the first record and a count, or an empty range for no records or nothing selected.
    // The Records case writes the clamped From and To back into the choices: with 100 records,
    // From 0 and To 150 become 1 and 100.
    TMergeRange range;
    if (recordCount <= 0) return range;
    cells = std::max(cells, 1);
    switch (c.PrintRange) {
    case TMergePrintChoices::Records: {
        c.From = int(std::clamp<long long>(c.From, 1, recordCount));
        c.To = int(std::clamp<long long>(c.To, 1, recordCount));
        range.First = c.From;
        range.Count = std::max<long long>(0, c.To - c.From + 1);
        break;
    }
    case TMergePrintChoices::Pages: {
        c.From = std::max(c.From, 1);
        // From and To count sheets here. With 10 cells, From 2 and To 3 start at record 11 and
        // take up to 20 records, capped at the records left and reduced by one for each missing
        // cell in the mask.
        range.First = std::min<long long>((long long)cells * (c.From - 1) + 1, recordCount);
        range.Count = std::min<long long>((long long)cells * std::max(0, c.To - c.From + 1), recordCount - range.First + 1);
        range.Count -= presentMask.count(u'0');
        break;
    }
    default:
        range.First = 1;
        range.Count = recordCount;
        break;
    }
    if (range.Count <= 0) return TMergeRange();
    return range;
}

TEtikettPrinter::Outcome TEtikettPrinter::RunMerge() {
    // Print picks this path only when records_ is set.
    TRecordSource& source = *records_;
    const TEtikett& sheet = document_.Sheet();
    const int cells = SheetCells(sheet);
    // The counters are reset before the dialog, so a cancelled dialog reports no records.
    recordsPrinted_ = 0;
    refusedRecords_.clear();
    if (dialogs_ && !dialogs_->RunMergeDialog(document_, target_, source.RecordCount(), mergeChoices_))
        return Outcome::DialogCancelled;
    const int designIndex = mergeChoices_.Design;
    if (designIndex < 0 || designIndex >= document_.DesignCount()) return Outcome::NothingToPrint;
    const QString mask = NormalizedMask(mergeChoices_.PresentMask, cells);
    const TMergeRange range = MergeRange(mergeChoices_, source.RecordCount(), cells, mask);
    if (range.Count <= 0) return Outcome::NothingToPrint;
    const int copies = std::clamp(mergeChoices_.Copies, 1, 1000);
    // range.Count · copies must fit an int for the cell sequence; with 1000 copies, more than
    // 2147483 records are refused.
    if (range.Count > std::numeric_limits<int>::max() / copies)
        throw AppError(QStringLiteral("%1 records of %2 labels each are more than one print can take.")
                           .arg(range.Count)
                           .arg(copies));
    // The source is positioned at the first record before anything is drawn.
    source.SetRecordNumber(range.First);

    TEinzelEtikett& design = document_.Design(designIndex);
    // One label after the other in the present cells, sheet after sheet.
    TCellSequence sequence(cells, mask, 1, false, int(range.Count) * copies, true);
    Job job(*this, {&design});
    const TRecordSourceAdapter record(source);
    TCellSequence::Slot slot;
    // The loop also stops when the source runs out before the range ends, or on a cancel.
    for (long long n = 0; n < range.Count && !source.Eof() && !job.Cancelled(); ++n) {
        design.ApplyDataRecord(record);
        // Refused values are counted across all copies of the record, and a record whose count
        // rises is listed once by its number.
        const int refusedBefore = design.RefusedMergeValues();
        // Counters advance once per record, not once per copy; "lfdNr" and "GesNr" stay.
        design.BeginLabel();
        // The copies of one record take consecutive slots; Next returning false ends them early.
        for (int copy = 0; copy < copies && sequence.Next(slot); ++copy) {
            if (!job.Reach(slot)) break;
            job.Placed(designIndex);
            // Merge mode is on only while the figures are drawn. Numbering is off because
            // BeginLabel and EndLabel bracket the whole record.
            design.SetDataMergeMode(true);
            job.PrintLabel(design, false);
            design.SetDataMergeMode(false);
            job.canvas->Canvas()->SelectClipRegion(nullptr);
        }
        design.EndLabel();
        ++recordsPrinted_;
        if (design.RefusedMergeValues() > refusedBefore) refusedRecords_.push_back(source.RecordNumber());
        source.Next();
    }
    // When no label was placed, because the source was already at its end or a cancel came first,
    // the job never began and the destructor only cleans up.
    if (!job.started) return Outcome::NothingToPrint;
    return job.End();
}

TEtikettPrinter::Outcome TEtikettPrinter::RunAreas() {
    const int current = 0;
    // The selection check looks at design 0.
    const bool hasSelection = document_.DesignCount() > 0 && document_.Design(current).SelectedCount() > 0;
    if (dialogs_ && !dialogs_->RunAreaDialog(document_, target_, hasSelection, areaChoices_))
        return Outcome::DialogCancelled;
    const TEtikett& sheet = document_.Sheet();
    SheetCells(sheet);
    // The first filter entry chooses the design; an empty filter means design 0.
    int designIndex = designFilter_.empty() ? 0 : designFilter_.front();
    if (designIndex < 0 || designIndex >= document_.DesignCount()) return Outcome::NothingToPrint;
    if (areaChoices_.PrintRange == TAreaPrintChoices::Selection) selectedOnly_ = true;
    const bool asBitmap = areaChoices_.PrintStyle == TAreaPrintChoices::Laser;
    std::vector<int> areas;
    // Only areas flagged as clip areas print, in list order.
    for (int i = 0; i < sheet.Areas().Count(); ++i)
        if (sheet.Areas().Items(i).Flags() & TMMRgn::FlagClip) areas.push_back(i);
    if (areas.empty()) return Outcome::NothingToPrint;
    const int passes = CopyPasses(areaChoices_.Copies);
    totalNumber_ = passes;
    TEinzelEtikett& design = document_.Design(designIndex);
    Job job(*this, {&design});
    design.Variables().SetValue(QStringLiteral("lfdNr"), QStringLiteral("1"));
    // Each pass prints all areas on one page; every pass after the first starts a new sheet.
    for (int pass = 1; pass <= passes && !job.cancelled; ++pass) {
        const QString text = LocFormat(QStringLiteral("IDS_DLGDRUCKABBRECHENMSG1"), {pass});
        if (pass == 1) {
            job.Begin(text);
        } else {
            ++job.page;
            job.NewSheet();
        }
        job.Progress(text);
        job.PlaceCell(1);
        TRegionScaleCanvas& canvas = *job.canvas;
        TCanvas& surface = *canvas.Canvas();
        for (int index : areas) {
            if (job.Cancelled()) break;
            const TMMRgn& area = sheet.Areas().Items(index);
            // The regions are cleared before each area, so the canvas holds only the current
            // area's region.
            canvas.ClearRegions();
            const TRegion region = area.CreateRegion(canvas, area.Margin());
            // The area's bounding box becomes the clip reported through Placed.
            job.clipRect = region.BoundingBox();
            job.Placed(designIndex);
            if (!asBitmap) {
                canvas.Regions().push_back(region);
                surface.SelectClipRegion(&region);
                job.PrintLabel(design, true);
                surface.SelectClipRegion(nullptr);
                continue;
            }
            // Rendered at 300 dpi into a picture of the area's box (grown by its margin and 1 mm),
            // then put into the box on the page, confined to the area.
            const double grow = area.Margin() + 1.0;
            const double left = area.Left() - grow, top = area.Top() - grow;
            const double right = area.Right() + grow, bottom = area.Bottom() + grow;
            const double perMM = kAreaBitmapDpi / 25.4;
            // An area 20 mm wide with margin 1 grows by 2 mm on each side to 24 mm. 24 · 300 /
            // 25.4 ≈ 283.5, rounded up to 284 plus 1 gives 285 pixels; each side is clamped to
            // 1..6000.
            const int w = std::clamp(int(std::ceil((right - left) * perMM)) + 1, 1, kMaxAreaBitmapSide);
            const int h = std::clamp(int(std::ceil((bottom - top) * perMM)) + 1, 1, kMaxAreaBitmapSide);
            QImage image(w, h, QImage::Format_RGB32);
            // A null image means the pixels could not be allocated.
            if (image.isNull())
                throw AppError(QStringLiteral("There is not enough memory to print the area as a picture."));
            image.fill(Qt::white);
            {
                TDeviceCaps caps;
                caps.DpiX = caps.DpiY = kAreaBitmapDpi;
                caps.Printer = true;
                caps.Size = image.size();
                // The bitmap surface claims printer capabilities at 300 dpi. The bitmap canvas
                // uses the page's turn, and its origin is moved by minus the box's top-left, so
                // page millimetres land inside the picture.
                TPainterCanvas bitmapSurface(&image, caps);
                TRegionScaleCanvas bitmapCanvas(&bitmapSurface);
                bitmapCanvas.SetTurned(canvas.Turned());
                bitmapCanvas.Init(TCustomScaler::InitPrinter);
                bitmapCanvas.SetOriginX(float(-left));
                bitmapCanvas.SetOriginY(float(-top));
                const TRegion bitmapRegion = area.CreateRegion(bitmapCanvas, area.Margin());
                bitmapCanvas.Regions().push_back(bitmapRegion);
                bitmapSurface.SelectClipRegion(&bitmapRegion);
                job.PrintLabelOn(design, true, bitmapCanvas);
                // Painting on the image is finished before it is used; the block also destroys the
                // bitmap canvas and surface first.
                bitmapSurface.End();
            }
            // The box in page device pixels, with +1 to include the far edge. The clip to the
            // area's region then keeps the stretched picture inside the area's shape.
            const TRect dest{canvas.XToDev(left), canvas.YToDev(top), canvas.XToDev(right) + 1,
                             canvas.YToDev(bottom) + 1};
            surface.SelectClipRegion(&region);
            // Targets without colour get the grey conversion.
            surface.StretchImage(dest, target_.IsColor() ? image : ToGrey(image));
            surface.SelectClipRegion(nullptr);
        }
        // The last area's region is removed before the next pass or the end of the job.
        canvas.ClearRegions();
    }
    return job.End();
}
