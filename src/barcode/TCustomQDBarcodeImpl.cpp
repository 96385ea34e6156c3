/*
 * Supplies the shared machinery of the barcode implementations: defaults that show a
 * not-implemented placeholder, the choice of resolution, a unit of whole printer dots, rotated
 * outlines, pattern painting and text placement with a cached font fit. A layout pass starts with
 * PrepareLayout or BeginLayout. Elements are then queued by AddElement or PaintPattern and flushed
 * one colour at a time by PaintElements. Text goes between BeginText and EndText so it turns with
 * the symbol.
 */
#include "barcode/TCustomQDBarcodeImpl.h"

#include "base/TLocalizer.h"
#include "render/TScaleCanvas.h"
#include "render/TTransform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr int kFallbackDpi = 600;
// Atomic, so the process-wide default can be set and read from different threads.
std::atomic<int> defaultDpi{kFallbackDpi};

// Any resolution below 1 becomes 600 dpi, so divisions by the dpi never see zero or a negative
// value.
int SaneDpi(int dpi) {
    return dpi < 1 ? kFallbackDpi : dpi;
}

} // namespace

int BarcodeDefaultPrinterDpi() {
    return defaultDpi.load();
}

void SetBarcodeDefaultPrinterDpi(int dpi) {
    defaultDpi.store(SaneDpi(dpi));
}

TCustomQDBarcodeImpl::TCustomQDBarcodeImpl() = default;

QString TCustomQDBarcodeImpl::CheckDigit(const QString&) {
    return {};
}

void TCustomQDBarcodeImpl::SetCalcCheckDigit(bool on) {
    calcCheckDigit_ = on;
}

void TCustomQDBarcodeImpl::SetText(const QString& text) {
    text_ = text;
}

void TCustomQDBarcodeImpl::SetAddOn(const QString& text) {
    addOn_ = text;
}

void TCustomQDBarcodeImpl::SetAngle(float degrees) {
    // An angle that is not a number (a damaged file) draws unturned rather than at no place at all.
    angle_ = std::isfinite(degrees) ? degrees : 0.0f;
}

void TCustomQDBarcodeImpl::SetShowText(bool on) {
    showText_ = on;
}

QString TCustomQDBarcodeImpl::Encode(const QString&) {
    return {};
}

// Implementations that do not override Draw show the placeholder with the not-implemented message.
void TCustomQDBarcodeImpl::Draw(TScaleCanvas& canvas) {
    BeginLayout(canvas);
    DrawPlaceholder(canvas, NotImplementedText());
}

TRect TCustomQDBarcodeImpl::GetBounds(TScaleCanvas&) {
    return {};
}

void TCustomQDBarcodeImpl::FilterKey(QChar&, bool) {}

QString TCustomQDBarcodeImpl::HumanText() const {
    return text_;
}

// The pattern is encoded from HumanText, so digits added there, such as a check digit, are part of
// the symbol.
QString TCustomQDBarcodeImpl::SymbolPattern() {
    return Drawable() ? Encode(HumanText()) : QString();
}

// A negative value is stored as 0, which PrinterDpi reads as "use the process-wide default".
void TCustomQDBarcodeImpl::SetPrinterDpi(int dpi) {
    printerDpi_ = std::max(dpi, 0);
}

int TCustomQDBarcodeImpl::PrinterDpi() const {
    return printerDpi_ > 0 ? printerDpi_ : BarcodeDefaultPrinterDpi();
}

// A printer lays out at its larger axis resolution. Any other device uses the configured printer
// resolution, so a preview shows the same whole-dot unit the print gets.
int TCustomQDBarcodeImpl::LayoutDpi(const TScaleCanvas& canvas) const {
    const TCanvas* device = canvas.Canvas();
    if (device && device->IsPrinter()) {
        const TDeviceCaps& caps = device->Caps();
        return SaneDpi(std::max(caps.DpiX, caps.DpiY));
    }
    return PrinterDpi();
}

QString TCustomQDBarcodeImpl::NotImplementedText() {
    return QStringLiteral("Noch nicht implementiert");
}

QString TCustomQDBarcodeImpl::InvalidCodeText() {
    return LocText(QStringLiteral("IDS_BARCODE8"));
}

// Non-digit characters count as zero width; "112" sums to 4.
int TCustomQDBarcodeImpl::PatternSum(const QString& pattern) {
    int sum = 0;
    for (QChar c : pattern)
        if (c >= u'0' && c <= u'9') sum += c.unicode() - u'0';
    return sum;
}

// At 600 dpi, limits 0.27 to 0.66 mm, 115 units and a Width of 40 mm: 115 × 25.4 / 600 ≈ 4.87 mm
// per dot of unit, so fit ≈ 8.2 and k = 8. Then kmin = 7 and kmax = 15, so d = 8, the unit is
// about 0.339 mm and the width about 38.95 mm.
TCustomQDBarcodeImpl::TUnit TCustomQDBarcodeImpl::ComputeUnit(int totalUnits, double minMM, double maxMM,
                                                               int dpi) const {
    dpi = SaneDpi(dpi);
    const double p = dpi;
    const int n = std::max(1, totalUnits);
    const double fit = double(Width) / (n * 25.4 / p);
    // A figure far too wide (or a width that is not a number) cannot raise the unit past kmax.
    const int k = std::isfinite(fit) ? int(std::clamp(std::trunc(fit), -1.0, 1e6)) : 0;
    // The +1 keeps the unit above minMM even when minMM is a whole number of dots.
    const int kmin = int(std::trunc(p * minMM / 25.4)) + 1;
    const int kmax = int(std::trunc(p * maxMM / 25.4));
    // Where kmax is below kmin, kmax wins.
    const int d = std::min(kmax, std::max(kmin, k));
    TUnit u;
    u.Dots = d;
    u.Dpi = dpi;
    u.Unit = d * 25.4 / p;
    u.SymbolWidth = d * double(n) * 25.4 / p;
    return u;
}

void TCustomQDBarcodeImpl::BeginLayout(TScaleCanvas& canvas) {
    PrepareLayout();
    SetFigureOutline(canvas);
}

// Starting from the identity each time keeps rotations from adding up over repeated layouts.
void TCustomQDBarcodeImpl::PrepareLayout() {
    matrix_ = TMatrix::Identity();
    matrix_.RotateAt(CenterX, CenterY, angle_);
}

// The corners turn about the rectangle's own centre. outline_ gets the rotated polygon, and
// bounds_ gets the axis-aligned device box around it.
void TCustomQDBarcodeImpl::SetOutlineRect(TScaleCanvas& canvas, double left, double top, double right, double bottom) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const QPointF corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    QPoint pts[4];
    for (int i = 0; i < 4; ++i) {
        const QPointF p = RotatePointMM(corners[i].x(), corners[i].y(), cx, cy, angle_);
        pts[i] = canvas.PointToDev(p.x(), p.y());
    }
    outline_ = TRegion::Polygon(pts, 4, false);
    TRect b{pts[0].x(), pts[0].y(), pts[0].x(), pts[0].y()};
    for (const QPoint& p : pts) {
        b.Left = std::min(b.Left, p.x());
        b.Top = std::min(b.Top, p.y());
        b.Right = std::max(b.Right, p.x());
        b.Bottom = std::max(b.Bottom, p.y());
    }
    bounds_ = b;
}

// The pen is kept but made clear, so filled shapes get no outline stroke.
void TCustomQDBarcodeImpl::SetFill(TScaleCanvas& canvas, const QColor& c) {
    canvas.SetBrush(TBrush{c, TBrushStyle::Solid});
    TPen pen = canvas.Pen();
    pen.Style = TPenStyle::Clear;
    canvas.SetPen(pen);
}

void TCustomQDBarcodeImpl::PaintBackground(TScaleCanvas& canvas, double left, double top, double right, double bottom) {
    SetFill(canvas, Qt::white);
    canvas.RotatedRect(left, top, right, bottom, angle_);
}

void TCustomQDBarcodeImpl::PaintElement(TScaleCanvas& canvas, double left, double top, double right, double bottom) {
    const QPointF pts[4] = {MapMM(left, top), MapMM(right, top), MapMM(right, bottom), MapMM(left, bottom)};
    canvas.Polygon(pts, 4);
}

// Index 1 collects black elements and index 0 white ones, four points each, until PaintElements
// draws them.
void TCustomQDBarcodeImpl::AddElement(bool black, double left, double top, double right, double bottom) {
    std::vector<QPointF>& points = elements_[black ? 1 : 0];
    points.push_back(MapMM(left, top));
    points.push_back(MapMM(right, top));
    points.push_back(MapMM(right, bottom));
    points.push_back(MapMM(left, bottom));
}

void TCustomQDBarcodeImpl::PaintElements(TScaleCanvas& canvas) {
    for (int black = 0; black < 2; ++black) {
        std::vector<QPointF>& points = elements_[black];
        if (points.empty()) continue;
        SetFill(canvas, black ? Qt::black : Qt::white);
        // Every element is a quadrilateral, so one PolyPolygon call paints a whole colour.
        elementCounts_.assign(points.size() / 4, 4);
        canvas.PolyPolygon(points.data(), elementCounts_.data(), int(elementCounts_.size()));
        points.clear();
    }
    SetFill(canvas, Qt::white);
}

// Characters alternate black and white, starting with black: "211" gives 2 units black, 1 white, 1
// black. A zero or a non-digit still switches the colour but adds no width. Returns the x where
// the pattern ends.
double TCustomQDBarcodeImpl::PaintPattern(TScaleCanvas& canvas, const QString& pattern, double x, double unit,
                                          double top, double bottom) {
    bool black = true;
    for (QChar c : pattern) {
        const int w = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
        if (w > 0) AddElement(black, x, top, x + w * unit, bottom);
        x += w * unit;
        black = !black;
    }
    PaintElements(canvas);
    return x;
}

// A white box outlined in red, with both diagonals, over the figure's extent.
void TCustomQDBarcodeImpl::DrawPlaceholder(TScaleCanvas& canvas, const QString& message) {
    canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Solid});
    canvas.SetPen(TPen{Qt::red, 1, TPenStyle::Solid});
    const double l = Left(), t = Top(), r = Right(), b = Bottom();
    const QPointF corners[4] = {MapMM(l, t), MapMM(r, t), MapMM(r, b), MapMM(l, b)};
    canvas.Polygon(corners, 4);
    canvas.Line(corners[0].x(), corners[0].y(), corners[2].x(), corners[2].y());
    canvas.Line(corners[1].x(), corners[1].y(), corners[3].x(), corners[3].y());

    SetTextFont(canvas, 10);
    TFont font = canvas.Font();
    font.Color = Qt::black;
    canvas.SetFont(font);
    // Measured before BeginText, so the message is centred on the figure centre by its unturned
    // size.
    const double w = canvas.TextWidth(message), h = canvas.TextHeight(message);
    BeginText(canvas);
    TextAtMM(canvas, double(CenterX) - w / 2, double(CenterY) - h / 2, message);
    EndText(canvas);
    canvas.SetPen(TPen{});
}

// Steps down one point at a time; at minPt it stops even if the text is still wider than
// maxWidthMM.
int TCustomQDBarcodeImpl::FitFont(TScaleCanvas& canvas, const QString& text, double maxWidthMM, int startPt,
                                  int minPt) {
    int size = std::max(startPt, minPt);
    SetTextFont(canvas, size);
    while (size > minPt && canvas.TextWidth(text) > maxWidthMM)
        SetTextFont(canvas, --size);
    return size;
}

// Everything but the size is reset, so a font left by earlier drawing cannot change measurements;
// BeginText adds the turn.
void TCustomQDBarcodeImpl::SetTextFont(TScaleCanvas& canvas, int size) {
    TFont font = canvas.Font();
    font.Name = QStringLiteral("Arial");
    font.Bold = font.Italic = font.Underline = font.StrikeOut = false;
    font.Escapement = 0;
    font.SetSize(size);
    canvas.SetFont(font);
}

double TCustomQDBarcodeImpl::LineHeight(TScaleCanvas& canvas) {
    return canvas.DevToLen(canvas.Canvas()->TextMetrics().Height);
}

// Top-left alignment makes the point given to TextAtMM the text's corner; a transparent background
// keeps text from blanking bars.
void TCustomQDBarcodeImpl::BeginText(TScaleCanvas& canvas) const {
    canvas.Canvas()->SetTextAlign(TA_LEFT | TA_TOP);
    canvas.Canvas()->SetBkMode(TBkMode::Transparent);
    canvas.SetEscapement(angle_);
}

void TCustomQDBarcodeImpl::EndText(TScaleCanvas& canvas) {
    canvas.SetEscapement(0);
}

void TCustomQDBarcodeImpl::TextAtMM(TScaleCanvas& canvas, double x, double y, const QString& text) const {
    const QPointF p = MapMM(x, y);
    canvas.TextOut(p.x(), p.y(), text);
}

void TCustomQDBarcodeImpl::TextCenteredMM(TScaleCanvas& canvas, double cx, double y, const QString& text) const {
    TextAtMM(canvas, cx - canvas.TextWidth(text) / 2, y, text);
}

// Single-entry cache. When every recorded canvas property, the width, the start size and the text
// match, it returns the stored size and line height without measuring again. On a miss FitFont
// sets the font whatever setFont says, and the entry is replaced.
int TCustomQDBarcodeImpl::FitText(TScaleCanvas& canvas, const QString& text, double maxWidth, int startPt, bool setFont,
                                  double& lineHeight) {
    const TDeviceCaps& caps = canvas.Canvas()->Caps();
    const bool same = fit_.device == canvas.Canvas() && fit_.zoom == canvas.Zoom() &&
                      fit_.ppmmX == canvas.PixelsPerMMX() && fit_.ppmmY == canvas.PixelsPerMMY() &&
                      fit_.dpiX == caps.DpiX && fit_.dpiY == caps.DpiY && fit_.printer == caps.Printer &&
                      fit_.fontPpi == canvas.Font().PixelsPerInch && fit_.maxWidth == maxWidth &&
                      fit_.startPt == startPt && fit_.text == text;
    if (same) {
        if (setFont) SetTextFont(canvas, fit_.size);
        lineHeight = fit_.lineHeight;
        return fit_.size;
    }
    const int size = FitFont(canvas, text, maxWidth, startPt);
    lineHeight = LineHeight(canvas);
    fit_ = TTextFit{canvas.Canvas(),
                    canvas.Zoom(),
                    canvas.PixelsPerMMX(),
                    canvas.PixelsPerMMY(),
                    caps.DpiX,
                    caps.DpiY,
                    canvas.Font().PixelsPerInch,
                    caps.Printer,
                    text,
                    maxWidth,
                    startPt,
                    size,
                    lineHeight};
    return size;
}
