/*
 * Moves figures between a design and the system clipboard. Copy writes the selection in the
 * program's own format, together with an image for other programs. Paste prefers the own format,
 * read back through TEtikettFiler. Otherwise it turns a clipboard image into a new picture figure
 * sized to the label.
 */
#include "editor/ClipboardCommands.h"

#include "base/TLocalizer.h"
#include "document/DesignRenderer.h"
#include "document/TEtikettFiler.h"
#include "editor/TChild.h"
#include "figures/TBild32.h"
#include "platform/AppError.h"
#include "platform/BusyIndicator.h"
#include "platform/DIBImaging.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>
#include <cmath>
#include <optional>

namespace {

const QString kFigureMime = QStringLiteral("application/x-velmora-figur32");

// A picture from another program's clipboard as a new picture of the design.
bool PastePicture(TChild& child, TEinzelEtikett& design, const QImage& image) {
    // The busy indicator is held in an optional so it can be ended before any message box, and
    // before the figure is added.
    std::optional<BusyScope> busy(std::in_place);
    std::unique_ptr<TBild32> picture;
    try {
        if (image.isNull()) throw AppError(QStringLiteral("No picture on the clipboard"));
        picture = std::make_unique<TBild32>(&child.Document());
        picture->SetPicture(DIBFromBitmap(image, image.hasAlphaChannel() ? 32 : 24));
        // Screen size, then one factor that makes the larger side 90 % of the shown label.
        const QSizeF label = child.Document().Sheet().ShownLabelSize();
        const double dpi = TCustomScaler::ScreenDpiX();
        // Pixels become millimetres at screen resolution; f then scales whichever side is tighter
        // against 90 % of the label. Example: 960 × 480 px at 96 dpi is 254 × 127 mm. On a 100 ×
        // 40 mm label, f = max(2.82, 3.53) = 3.53, giving 72 × 36 mm.
        const double w = image.width() * 25.4 / dpi, h = image.height() * 25.4 / dpi;
        const double f = std::max(w / (0.9 * label.width()), h / (0.9 * label.height()));
        // A zero label side makes f infinite, and a NaN fails f > 0; both end in the paste error.
        if (!(f > 0) || !std::isfinite(f)) throw AppError(QStringLiteral("The label has no size"));
        picture->SetCenterX(label.width() / 2);
        picture->SetCenterY(label.height() / 2);
        picture->SetWidth(w / f);
        picture->SetHeight(h / f);
        picture->GeometryChanged();
    } catch (const std::exception&) {
        busy.reset();
        UserPrompt().ShowMessage(MessageType::Error, LocText(QStringLiteral("IDS_CANNOTPASTE")));
        return false;
    }
    busy.reset();
    design.AddFigure(std::move(picture), true);
    design.ShowTrackers(true);
    child.SetModified(true);
    return true;
}

} // namespace

bool ClipboardHasFigures() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && (data->hasFormat(kFigureMime) || data->hasImage());
}

void CopyToClipboard(const TEinzelEtikett* design) {
    if (!design || design->SelectedCount() == 0) return;
    auto* data = new QMimeData;
    data->setData(kFigureMime, design->CopySelection());
    // A single raster picture goes out as its own pixels, any other selection as drawn.
    const auto* picture = design->SelectedCount() == 1 ? dynamic_cast<const TBild32*>(design->SelectedAt(0)) : nullptr;
    const QImage image = picture && picture->IsBitmap() && !picture->Raster().DIB().IsEmpty()
                             ? BitmapFromDIB(picture->Raster().FullDIB())
                             : RenderSelectionImage(*design, 150);
    if (!image.isNull()) data->setImageData(image);
    // The clipboard takes ownership of data.
    QApplication::clipboard()->setMimeData(data);
}

bool PasteFromClipboard(TChild& child, TEinzelEtikett& design) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return false;
    // The own figure format wins when both are present; an image is used only without it.
    if (!data->hasFormat(kFigureMime)) {
        return data->hasImage() && PastePicture(child, design, qvariant_cast<QImage>(data->imageData()));
    }
    std::vector<std::unique_ptr<TFigure>> figures;
    try {
        figures = TEtikettFiler::ReadClipboardData(data->data(kFigureMime), &child.Document(), &design);
    } catch (const std::exception&) {
        // A clipboard that fails to parse leaves the design untouched.
        UserPrompt().ShowMessage(MessageType::Warning, LocText(QStringLiteral("IDS_CANNOTPASTE")));
        return false;
    }
    design.PasteFigures(std::move(figures));
    child.SetModified(true);
    return true;
}
