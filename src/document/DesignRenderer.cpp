/*
 * Draws a design through a TScaleCanvas that is set up like the screen, with the zoom carrying the
 * resolution. The target is an image, a PDF page or an SVG picture of one computed size. Each
 * picture has a margin of kMargin device units for the shadow, made by shifting the page offset.
 * Files are built in memory and reach the disk through WriteFileAtomic. The selection picture uses
 * the same setup but moves the offset to the selection's top-left corner.
 */
#include "document/DesignRenderer.h"

#include "platform/AtomicFileWrite.h"

#include "base/TLocalizer.h"
#include "document/TLabelDocument.h"
#include "platform/AppError.h"
#include "platform/TPainterCanvas.h"
#include "render/TScaleCanvas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace {

// Room around the label for its shadow, in device units.
constexpr int kMargin = 4;

// Sets the canvas up like the screen at the given resolution: fonts follow the zoom.
void Prepare(TScaleCanvas& canvas, double dpi) {
    canvas.Init(TCustomScaler::InitScreen);
    // For example, 300 dpi on a 96 dpi screen gives a zoom of 3.125.
    canvas.SetZoom(float(dpi / TCustomScaler::ScreenDpiY()));
    canvas.SetPageOffsetX(-kMargin);
    canvas.SetPageOffsetY(-kMargin);
}

// The picture size of the shown label at a resolution, shadow and margins included.
QSize PictureSize(const TLabelDocument& document, double dpi) {
    const QSizeF mm = document.Sheet().ShownLabelSize();
    const double perMM = dpi / 25.4;
    const auto extent = [&](double v) {
        // For example, 100 mm at 254 dpi is 1000 pixels, plus 8 of margin and 2 more, giving 1010.
        // A non-finite size gives 11, and huge sizes stop at 20000 before the margins are added.
        const double px = std::isfinite(v) ? std::clamp(v * perMM, 1.0, 20000.0) : 1.0;
        return int(std::ceil(px)) + 2 * kMargin + 2;
    };
    return QSize(extent(mm.width()), extent(mm.height()));
}

void CheckDesign(const TLabelDocument& document, int design) {
    if (design < 0 || design >= document.DesignCount())
        throw AppError(QStringLiteral("The file has no design %1.").arg(design + 1));
}

} // namespace

void RenderDesign(const TLabelDocument& document, int design, TScaleCanvas& canvas) {
    const TEtikett& sheet = document.Sheet();
    const TEinzelEtikett& figures = document.Design(design);
    sheet.DrawBackground(canvas, true);
    for (int i = 0; i < figures.FigureCount(); ++i)
        figures.Figure(i).PaintClipped(canvas);
    sheet.DrawOutline(canvas);
}

namespace {

// Paints the design onto a device of the picture size at the resolution.
void Paint(const TLabelDocument& document, int design, double dpi, QPaintDevice& device, QSize size) {
    TDeviceCaps caps;
    caps.DpiX = caps.DpiY = int(std::lround(dpi));
    caps.Size = size;
    TPainterCanvas target(&device, caps);
    TScaleCanvas canvas(&target);
    Prepare(canvas, dpi);
    RenderDesign(document, design, canvas);
    target.End();
}

} // namespace

QImage RenderDesignImage(const TLabelDocument& document, int design, double dpi) {
    CheckDesign(document, design);
    const QSize size = PictureSize(document, dpi);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    Paint(document, design, dpi, image, size);
    return image;
}

void RenderDesignToFile(const TLabelDocument& document, int design, double dpi, const QString& fileName) {
    CheckDesign(document, design);
    // The suffix is compared lower-cased, so .PNG is accepted too, and it is checked before
    // anything is rendered.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != u"png" && suffix != u"pdf" && suffix != u"svg")
        throw AppError(QStringLiteral("Unknown picture type: %1 (use .png, .pdf or .svg)").arg(fileName));
    const QSize size = PictureSize(document, dpi);
    // Rendered in memory first, so that the file on disk is replaced only by a complete picture.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    bool written = true;
    if (suffix == u"png") {
        // The PNG path renders through RenderDesignImage, which checks the design again.
        written = RenderDesignImage(document, design, dpi).save(&file, "PNG");
    } else if (suffix == u"pdf") {
        QPdfWriter pdf(&file);
        pdf.setResolution(int(std::lround(dpi)));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The page in millimetres is the picture's pixels at the resolution, so 1010 pixels at 254
        // dpi give 101 mm and the drawing fills the margin-free page.
        pdf.setPageSize(
            QPageSize(QSizeF(size.width() * 25.4 / dpi, size.height() * 25.4 / dpi), QPageSize::Millimeter));
        Paint(document, design, dpi, pdf, size);
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        // A view box of the picture's size makes one SVG unit equal one pixel.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(int(std::lround(dpi)));
        Paint(document, design, dpi, svg, size);
    }
    file.close();
    QString reason;
    // reason carries WriteFileAtomic's explanation into the AppError.
    if (!written || !WriteFileAtomic(fileName, file.data(), &reason))
        throw AppError(LocFormat(QStringLiteral("IDS_CANNOTSAVEFILE"), {fileName}), reason);
}

QImage RenderSelectionImage(const TEinzelEtikett& design, double dpi) {
    if (design.SelectedCount() == 0) return QImage();
    const TMMBounds b = design.SelectionBoundsMM();
    const double perMM = dpi / 25.4;
    const auto extent = [&](double mm) {
        const double px = std::isfinite(mm) ? std::clamp(mm * perMM, 1.0, 8000.0) : 1.0;
        // Unlike the design picture, there are no extra 2 pixels, and sizes stop at 8000 before
        // the margins are added.
        return int(std::ceil(px)) + 2 * kMargin;
    };
    const QSize size(extent(b.Right - b.Left), extent(b.Bottom - b.Top));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TDeviceCaps caps;
    caps.DpiX = caps.DpiY = int(std::lround(dpi));
    caps.Size = size;
    TPainterCanvas target(&image, caps);
    TScaleCanvas canvas(&target);
    Prepare(canvas, dpi);
    // The offset moves the selection's left edge to kMargin pixels in. For example, Left 12.34 mm
    // at 254 dpi is 123.4 pixels, floored to 123, giving an offset of 119.
    canvas.SetPageOffsetX(int(std::floor(b.Left * perMM)) - kMargin);
    canvas.SetPageOffsetY(int(std::floor(b.Top * perMM)) - kMargin);
    // Only the selected figures are drawn, in selection order, with no background or outline.
    for (int i = 0; i < design.SelectedCount(); ++i)
        design.SelectedAt(i)->PaintClipped(canvas);
    target.End();
    return image;
}
