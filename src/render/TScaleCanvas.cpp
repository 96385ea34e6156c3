/*
 * Draws on one TCanvas in millimetres by passing every coordinate, length and rectangle through
 * the inherited scaler arithmetic. It also keeps a logical font whose device copy is rebuilt
 * whenever the font, the surface or the scale changes. Recalculate, which every scaler setter
 * calls, SetFont and SetCanvas all end in UpdateDeviceFont. SyncFont works the other way, folding
 * direct edits of the surface font back into the logical one. Text calls are skipped while the
 * derived height is zero.
 */
#include "render/TScaleCanvas.h"

#include "platform/Rounding.h"
#include "render/TTransform.h"
#include "render/TextBoxes.h"

#include <algorithm>
#include <cmath>
#include <vector>

TScaleCanvas::TScaleCanvas(TCanvas* canvas) : canvas_(canvas), font_(canvas->Font()) {
    // The base constructor ran before canvas_ and font_ existed and could only dispatch to the
    // base Recalculate, so this call is what first applies the font to the surface.
    Recalculate();
}

void TScaleCanvas::Recalculate() {
    TScaler::Recalculate();
    UpdateDeviceFont();
}

void TScaleCanvas::Init(int kind) {
    // Cleared for every kind, so a scaler re-initialised for the screen no longer hands the
    // printer's aspect resolution to SyncFont.
    aspectDPI_ = 0;
    TScaler::Init(kind);
    if (kind != InitPrinter) return;
    const int dx = canvas_->Caps().DpiX, dy = canvas_->Caps().DpiY;
    if (dx == dy || dx <= 0 || dy <= 0) return;
    // Draw on a square grid at the finer resolution; the device compresses the coarser axis.
    const int d = std::max(dx, dy);
    // Example: 600 x 300 dpi gives d = 600, a 600 x 600 logical grid mapped onto 600 x 300 device
    // units, and 600/25.4 pixels per mm on both axes. AspectDPI becomes 600, but with 300 x 600
    // dpi it stays 0.
    canvas_->SetAnisotropicMapping(QSize(d, d), QSize(dx, dy));
    SetPixelsPerMMX(float(d / 25.4));
    SetPixelsPerMMY(float(d / 25.4));
    if (dx > dy) aspectDPI_ = dx;
}

bool TScaleCanvas::IsScreen() const {
    return !canvas_->IsMetafile() && !canvas_->IsPrinter();
}

void TScaleCanvas::SetCanvas(TCanvas* canvas) {
    canvas_ = canvas;
    UpdateDeviceFont();
}

void TScaleCanvas::SetFont(const TFont& font) {
    font_ = font;
    UpdateDeviceFont();
}

void TScaleCanvas::UpdateDeviceFont() {
    if (!canvas_) return;
    TFont dev = font_;
    const TDeviceCaps& caps = canvas_->Caps();
    // Only the printer draws text at its own resolution; everything else in screen pixels, which
    // Zoom carries to the surface.
    const int r = caps.Printer ? caps.DpiY : ScreenDpiY();
    dev.PixelsPerInch = r;
    int h = 0;
    if (font_.PixelsPerInch > 0)
        h = RoundHalfEven(std::trunc(double(font_.Height) * double(Zoom()) * r / font_.PixelsPerInch));
    // On a printer that is finer across than down, the height measured at DpiY is stretched into
    // the square grid set up by Init: 12 at 96 becomes 37 at 300 dpi, then 74 at 600 x 300.
    if (caps.Printer && caps.DpiY < caps.DpiX && caps.DpiY > 0) h = RoundHalfEven(double(h) * caps.DpiX / caps.DpiY);
    dev.Height = h;
    canvas_->SetFont(dev);
    // A zero height makes TextOut and TextBox do nothing until a later update yields a non-zero
    // height.
    fontTooSmall_ = h == 0;
}

const TFont& TScaleCanvas::SyncFont() {
    const TFont& dev = canvas_->Font();
    bool changed = false;
    if (dev.Name != font_.Name) {
        font_.Name = dev.Name;
        changed = true;
    }
    if (!dev.SameStyle(font_)) {
        font_.Bold = dev.Bold;
        font_.Italic = dev.Italic;
        font_.Underline = dev.Underline;
        font_.StrikeOut = dev.StrikeOut;
        changed = true;
    }
    const double r = aspectDPI_ > 0 ? aspectDPI_ : dev.PixelsPerInch;
    const double zoom = Zoom();
    if (font_.PixelsPerInch > 0 && r > 0 && zoom != 0) {
        // This is the inverse of UpdateDeviceFont's height rule, using the anisotropic grid's
        // resolution when Init set one. A surface height counts as changed only when it differs
        // from what the logical font would give. Example at Zoom 1, 96 and 96: 20 against an
        // expected 12 makes the logical height 20.
        const int expected = int(std::trunc(double(font_.Height) * zoom * r / font_.PixelsPerInch));
        if (expected != dev.Height) {
            font_.Height = int(std::trunc(double(dev.Height) / zoom / r * font_.PixelsPerInch));
            changed = true;
        }
    }
    if (changed) UpdateDeviceFont();
    return font_;
}

void TScaleCanvas::SetEscapement(double angle) {
    // Example: 30 degrees gives -300, so positive angles are stored negated.
    const int e = RoundHalfEven(-10.0 * angle);
    if (font_.Escapement != e) {
        font_.Escapement = e;
        UpdateDeviceFont();
    }
    // Checked separately because the logical font may already hold e while the surface font does
    // not, for instance after a direct SetFont on the canvas; the first branch only acts when the
    // logical value changes.
    if (canvas_->Font().Escapement != e) {
        TFont dev = canvas_->Font();
        dev.Escapement = e;
        canvas_->SetFont(dev);
    }
}

void TScaleCanvas::SetPenWidth(double w) {
    TPen pen = canvas_->Pen();
    pen.Width = std::max(0, LenToDev(w));
    canvas_->SetPen(pen);
}

void TScaleCanvas::MoveTo(double x, double y) {
    canvas_->MoveTo(XToDev(x), YToDev(y));
}

void TScaleCanvas::LineTo(double x, double y) {
    canvas_->LineTo(XToDev(x), YToDev(y));
}

void TScaleCanvas::Line(double x1, double y1, double x2, double y2) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void TScaleCanvas::Ellipse(double left, double top, double right, double bottom) {
    canvas_->Ellipse(XToDev(left), YToDev(top), XToDev(right) + 1, YToDev(bottom) + 1);
}

void TScaleCanvas::FillRect(double left, double top, double right, double bottom) {
    canvas_->FillRect(RectToDev(left, top, right, bottom));
}

void TScaleCanvas::RectPolygon(double left, double top, double right, double bottom) {
    const int l = XToDev(left), t = YToDev(top), r = XToDev(right), b = YToDev(bottom);
    const QPoint pts[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    canvas_->Polygon(pts, 5);
}

void TScaleCanvas::RotatedRect(double x1, double y1, double x2, double y2, double angle) {
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const QPointF corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    QPoint pts[5];
    for (int i = 0; i < 4; ++i) {
        // Corners are turned in millimetres before conversion, so each is rounded only once.
        const QPointF p = RotatePointMM(corners[i].x(), corners[i].y(), cx, cy, angle);
        pts[i] = PointToDev(p.x(), p.y());
    }
    pts[4] = pts[0];
    canvas_->Polygon(pts, 5);
}

void TScaleCanvas::BezierEllipsePoints(int cx, int cy, int w, int h, QPoint out[13]) {
    // Example: w = 100 gives kx = Round(27.614...) = 28, and with cx = 50 the left and right
    // columns are 0 and 99, so the curve spans w device units inclusive.
    const int kx = RoundHalfEven(w * 0.2761423749154), ky = RoundHalfEven(h * 0.2761423749154);
    const int l = cx - w / 2, r = cx + w / 2 - 1, t = cy - h / 2, b = cy + h / 2 - 1;
    // A start point is followed by four groups of two control points and an end point, going round
    // through top, right, bottom and back to the start, which is why out must hold 13.
    const QPoint pts[13] = {{l, cy},      {l, cy - ky}, {cx - kx, t}, {cx, t},      {cx + kx, t}, {r, cy - ky}, {r, cy},
                            {r, cy + ky}, {cx + kx, b}, {cx, b},      {cx - kx, b}, {l, cy + ky}, {l, cy}};
    std::copy(pts, pts + 13, out);
}

void TScaleCanvas::BezierEllipse(double left, double top, double right, double bottom) {
    QPoint pts[13];
    BezierEllipsePoints(XToDev((left + right) / 2), YToDev((top + bottom) / 2), LenToDev(right - left),
                        LenToDev(bottom - top), pts);
    canvas_->PolyBezier(pts, 13);
}

void TScaleCanvas::Polygon(const QPointF* points, int count) {
    if (!points || count <= 0) return;
    std::vector<QPoint> dev(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        dev[size_t(i)] = PointToDev(points[i].x(), points[i].y());
    canvas_->Polygon(dev.data(), count);
}

void TScaleCanvas::PolyPolygon(const QPointF* points, const int* counts, int polygons) {
    if (!points || !counts || polygons <= 0) return;
    size_t total = 0;
    for (int k = 0; k < polygons; ++k) {
        // One negative count cancels the whole call before any conversion; points must hold the
        // sum of all counts.
        if (counts[k] < 0) return;
        total += size_t(counts[k]);
    }
    std::vector<QPoint> dev(total);
    for (size_t i = 0; i < total; ++i)
        dev[i] = PointToDev(points[i].x(), points[i].y());
    canvas_->PolyPolygon(dev.data(), counts, polygons);
}

void TScaleCanvas::TextOut(double x, double y, const QString& text) {
    if (fontTooSmall_) return;
    canvas_->TextOut(XToDev(x), YToDev(y), text);
}

float TScaleCanvas::TextBox(const QString& text, int halign, double left, double top, double right, double bottom,
                            int valign) {
    if (fontTooSmall_) return 0;
    return DevToLen(JustifiedTextBox(*canvas_, text, RectToDev(left, top, right, bottom), valign, halign));
}

float TScaleCanvas::TextWidth(const QString& text) const {
    return DevToLen(canvas_->TextWidth(text));
}

float TScaleCanvas::TextHeight(const QString& text) const {
    return DevToLen(canvas_->TextHeight(text));
}

TRect TScaleCanvas::ClipRect() const {
    return canvas_->ClipBox();
}

bool TScaleCanvas::PtInRegion(const TRegion& region, int x, int y) const {
    const QPoint p = canvas_->LogicalToDevice(QPoint(x, y));
    return region.Contains(p.x(), p.y());
}

bool TScaleCanvas::PtInArea(const TRegion& region, int x, int y) const {
    const QPoint p = canvas_->LogicalToDevice(QPoint(x, y));
    return region.Encloses(p.x(), p.y());
}
