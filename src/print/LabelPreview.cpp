/*
 * Renders a label-sheet job into one picture per sheet, using the same TCellSequence order and
 * cell geometry as the printer. Each slot gets the upright label background, then the design's
 * figures clipped to the cell, then the outline. A new page starts whenever the slot's sheet
 * number changes, but pageDone is asked first whether to continue. PreviewHooks brackets the whole
 * run with each design's preview start and end calls, so they are closed even when drawing throws.
 */
#include "print/LabelPreview.h"

#include "document/TEinzelEtikett.h"
#include "document/TEtikett.h"
#include "document/TLabelDocument.h"
#include "platform/AppError.h"
#include "print/TCellSequence.h"
#include "print/TEtikettPrinter.h"
#include "print/TPicturePagesTarget.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TScaler.h"

#include <algorithm>

namespace {

// The figures' preview hooks around the generation, closed also when it fails.
class PreviewHooks {
public:
    // StartPrintJob(true) runs here for each design in order; the destructor pairs it with
    // EndPrintJob(true).
    explicit PreviewHooks(std::vector<TEinzelEtikett*> designs) : designs_(std::move(designs)) {
        for (TEinzelEtikett* design : designs_)
            design->StartPrintJob(true);
    }
    ~PreviewHooks() {
        for (TEinzelEtikett* design : designs_) {
            // Exceptions are swallowed so that one design's failure does not stop the others from
            // closing and does not leave a destructor during unwinding.
            try {
                design->EndPrintJob(true);
            } catch (...) {
            }
        }
    }

private:
    std::vector<TEinzelEtikett*> designs_;
};

} // namespace

TPreviewPages GeneratePreviewPages(const TLabelDocument& document, const TSheetPrintChoices& choices,
                                   const std::function<bool(int pageDone)>& pageDone) {
    TPreviewPages result;
    const TEtikett& sheet = document.Sheet();
    const long long cellCount = sheet.CellCount();
    // A sheet without rows or columns, or with more cells than a page may hold, returns an empty
    // result rather than raising.
    if (sheet.CountX() < 1 || sheet.CountY() < 1 || cellCount > TEtikett::MaxLabelsPerPage) return result;
    const int cells = int(cellCount);

    std::vector<TEinzelEtikett*> designs;
    // An empty choice means every design. Out-of-range indices are dropped and a design listed
    // twice is kept once, so slot.Design indexes this deduplicated list.
    std::vector<int> indices = choices.Designs;
    if (indices.empty())
        for (int i = 0; i < document.DesignCount(); ++i)
            indices.push_back(i);
    for (int i : indices)
        if (i >= 0 && i < document.DesignCount() &&
            std::find(designs.begin(), designs.end(), &document.Design(i)) == designs.end())
            designs.push_back(&document.Design(i));

    TCellSequence sequence(cells, TEtikettPrinter::NormalizedMask(choices.PresentMask, cells), int(designs.size()),
                           choices.BySheets, choices.Count, choices.KeepTogether);
    // Pictures are recorded at the screen's vertical resolution, which gives zoom 1; Dpi reports
    // the target's horizontal value.
    TPicturePagesTarget target(TCustomScaler::ScreenDpiY());
    result.Dpi = target.DpiX();
    if (!target.BeginJob(QString(), QSizeF(sheet.PageWidth(), sheet.PageHeight()))) throw AppError(target.LastError());
    result.PageSize = target.PageSize();

    // Backgrounds and outlines are drawn for the upright cell.
    TEtikett upright;
    upright.Assign(sheet);
    upright.SetLandscape(0);

    std::unique_ptr<TRegionScaleCanvas> canvas;
    // Each page gets a fresh scale canvas bound to the target's current surface and turned for
    // landscape sheets. The page is painted white inside a black frame, and the +1 extends the
    // frame to include the page's last device pixel.
    const auto beginPage = [&] {
        canvas = std::make_unique<TRegionScaleCanvas>(target.Canvas());
        canvas->SetTurned(sheet.Landscape() != 0);
        canvas->Init(TCustomScaler::InitPrinter);
        TCanvas& surface = *canvas->Canvas();
        surface.SetPen(TPen{Qt::black});
        surface.SetBrush(TBrush{Qt::white});
        surface.Rectangle(canvas->XToDev(0), canvas->YToDev(0), canvas->XToDev(sheet.PageWidth()) + 1,
                          canvas->YToDev(sheet.PageHeight()) + 1);
    };

    // The hooks start only after the target job has begun, so a BeginJob failure never leaves them
    // open.
    PreviewHooks hooks(designs);
    beginPage();
    TCellSequence::Slot slot;
    int page = 0;
    while (sequence.Next(slot)) {
        // The first slot only records its sheet; after that, a changed sheet number means the
        // current page is complete. pageDone gets the number of that page: at the first change no
        // picture is stored yet, so it receives 1.
        if (page == 0) {
            page = slot.Page;
        } else if (slot.Page != page) {
            page = slot.Page;
            if (pageDone && !pageDone(int(target.Pages().size()) + 1)) {
                result.Stopped = true;
                break;
            }
            target.NewPage();
            beginPage();
        }
        TEinzelEtikett& design = *designs[size_t(slot.Design)];
        TCanvas& surface = *canvas->Canvas();
        const QPointF origin = TEtikettPrinter::CellOriginMM(sheet, slot.Cell);
        canvas->SetOriginX(float(origin.x()));
        canvas->SetOriginY(float(origin.y()));
        // BeginLabel and EndLabel bracket every cell, so per-label counters advance once per slot.
        design.BeginLabel();
        surface.SetPen(TPen{Qt::black, 1});
        upright.DrawBackground(*canvas, false);
        const QRectF clip = TEtikettPrinter::CellClipMM(sheet, slot.Cell);
        const TRegion region = TRegion::Rect(canvas->XToDev(clip.left()), canvas->YToDev(clip.top()),
                                             canvas->XToDev(clip.right()) + 1, canvas->YToDev(clip.bottom()) + 1);
        surface.SelectClipRegion(&region);
        // For landscape sheets the figures are drawn from the cell's lower edge, one label height
        // below the origin; the origin is restored before the outline.
        if (sheet.Landscape()) canvas->SetOriginY(float(origin.y() + sheet.LabelHeight()));
        design.PrintAll(*canvas);
        canvas->SetOriginY(float(origin.y()));
        // The outline is drawn without a clip and with a fresh 1-pixel black pen.
        surface.SelectClipRegion(nullptr);
        surface.SetPen(TPen{Qt::black, 1});
        upright.DrawOutline(*canvas);
        design.EndLabel();
    }
    // The canvas is released before EndJob, so nothing still refers to the surface when the target
    // finishes it.
    canvas.reset();
    target.EndJob();
    // After a stop, the page in progress is already complete and EndJob keeps it, so Pages holds
    // every sheet drawn so far.
    result.Pages = target.TakePages();
    return result;
}
