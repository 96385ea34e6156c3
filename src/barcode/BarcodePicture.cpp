/*
 * Draws a barcode engine's symbol on its own as PNG or SVG bytes. The symbol is first measured on
 * a scaled canvas whose zoom maps screen millimetres to the requested resolution. That gives a
 * device rectangle with a one-millimetre margin, and the same mapping is then used to draw it,
 * shifted so the rectangle's corner becomes device (0, 0). PNG pictures are painted into a white
 * image that has a pixel cap. SVG pictures go through TBarcodeSvgWriter, which reuses one canvas
 * across symbols.
 */
#include "barcode/BarcodePicture.h"

#include "barcode/TQDBarcode.h"
#include "platform/AppError.h"
#include "platform/TPainterCanvas.h"
#include "platform/TSvgCanvas.h"
#include "render/TScaleCanvas.h"

#include <QBuffer>
#include <QImage>
#include <cmath>

namespace {

TDeviceCaps CapsAt(double dpi, QSize size) {
    TDeviceCaps caps;
    // Device caps hold whole dots per inch, so 300.4 becomes 300.
    caps.DpiX = caps.DpiY = int(std::lround(dpi));
    caps.Size = size;
    return caps;
}

// Millimetres as the screen shows them at the resolution, offset so that device (0, 0) is at the
// given device point.
void Prepare(TScaleCanvas& canvas, double dpi, int offsetX, int offsetY) {
    canvas.Init(TCustomScaler::InitScreen);
    // Example: 300 dpi on a 96 dpi screen gives a zoom of 3.125.
    canvas.SetZoom(float(dpi / TCustomScaler::ScreenDpiY()));
    canvas.SetPageOffsetX(offsetX);
    canvas.SetPageOffsetY(offsetY);
}

void Paint(TQDBarcode& engine, double dpi, QPaintDevice& device, const TRect& area) {
    TPainterCanvas target(&device, CapsAt(dpi, QSize(area.Width(), area.Height())));
    TScaleCanvas canvas(&target);
    // Shifting the page by the area's left and top puts the area's corner at the image's pixel (0,
    // 0).
    Prepare(canvas, dpi, area.Left, area.Top);
    engine.Draw(canvas);
    target.End();
}

// The symbol's device bounds at the resolution with a margin of a millimetre, the picture's origin
// at millimetre (0, 0).
TRect PictureArea(TQDBarcode& engine, double dpi, TScaleCanvas& canvas) {
    Prepare(canvas, dpi, 0, 0);
    const TRect symbol = engine.GetBounds(canvas);
    // One millimetre in device units: 300 dpi gives 300 / 25.4 = 11.8, rounded to 12 units on each
    // side.
    const int margin = int(std::lround(dpi / 25.4));
    return TRect{symbol.Left - margin, symbol.Top - margin, symbol.Right + margin, symbol.Bottom + margin};
}

TRect PictureArea(TQDBarcode& engine, double dpi) {
    // The 1 x 1 SVG canvas only measures here. Nothing drawn on it is kept.
    TSvgCanvas probe(CapsAt(dpi, QSize(1, 1)));
    TScaleCanvas canvas(&probe);
    return PictureArea(engine, dpi, canvas);
}

} // namespace

TBarcodeSvgWriter::TBarcodeSvgWriter(double dpi) : dpi_(dpi), svg_(CapsAt(dpi, QSize(1, 1))), canvas_(&svg_) {}

QByteArray TBarcodeSvgWriter::Picture(TQDBarcode& engine) {
    // The layout's text fit is reused when the symbol is drawn on the same canvas.
    svg_.Clear();
    // PictureArea resets the offsets to 0 for measuring. The next lines then move them to the
    // area's corner before drawing on the same canvas.
    const TRect area = PictureArea(engine, dpi_, canvas_);
    svg_.SetSize(QSize(area.Width(), area.Height()));
    canvas_.SetPageOffsetX(area.Left);
    canvas_.SetPageOffsetY(area.Top);
    engine.Draw(canvas_);
    return svg_.Document();
}

QString BarcodeModules(TQDBarcode& engine) {
    // An invalid text gives an empty string, never a partial pattern.
    if (!engine.IsValid()) return {};
    const QString pattern = engine.Pattern();
    QString modules;
    bool bar = true;
    for (QChar c : pattern) {
        // Each digit gives that many units, and every pattern character flips between bar and
        // space. Example: "2122" gives "11", "0", "11", "00", which is "1101100".
        if (c.isDigit()) modules += QString(c.digitValue(), bar ? u'1' : u'0');
        bar = !bar;
    }
    return modules;
}

QByteArray BarcodePicture(TQDBarcode& engine, double dpi, const QString& format) {
    const QString kind = format.toLower();
    if (kind != u"png" && kind != u"svg")
        throw AppError(QStringLiteral("Unknown picture type: %1 (use .png or .svg)").arg(format));
    // SVG pictures skip the pixel cap because their size does not grow with the resolution.
    if (kind == u"svg") return TBarcodeSvgWriter(dpi).Picture(engine);
    const TRect area = PictureArea(engine, dpi);
    // The product is taken in 64 bits so that large widths and heights cannot overflow int before
    // the cap is tested.
    const qint64 pixels = qint64(area.Width()) * area.Height();
    if (area.Width() <= 0 || area.Height() <= 0 || pixels > kMaxBarcodePicturePixels)
        throw AppError(QStringLiteral("The picture would be %1 x %2 pixels; a barcode picture has at most %3 million "
                                      "pixels. Choose a lower resolution, or SVG.")
                           .arg(area.Width())
                           .arg(area.Height())
                           .arg(kMaxBarcodePicturePixels / 1000000));
    QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
    // A failed allocation gives a null image instead of an exception.
    if (image.isNull()) throw AppError(QStringLiteral("There is not enough memory for the picture."));
    image.fill(Qt::white);
    Paint(engine, dpi, image, area);
    // Dots per metre are dpi / 0.0254: 300 dpi gives 11811, so the PNG records the resolution it
    // was drawn at.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    out.close();
    return out.data();
}
