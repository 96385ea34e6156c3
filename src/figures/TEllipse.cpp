/*
 * Draws and hit-tests an ellipse through one auto-shape object, which holds a single device
 * placement at a time. Every use first places the shape for the canvas at hand through
 * PlacedShape. When that canvas is not the owner's view, the shape is then placed back for the
 * view, so that later hit tests and bounds match the screen.
 */
#include "figures/TEllipse.h"

#include "render/TRegionScaleCanvas.h"
#include "render/TScaleCanvas.h"
#include "shapes/TAutoShapeFactory.h"

#include <algorithm>

TEllipse::TEllipse(TFigureHost* owner)
    : TRechteck(owner), shape_(TAutoShapeFactory::Instance().CreateShape(QStringLiteral("TEllipseShape"))) {
    kind_ = kKind;
}

TEllipse::~TEllipse() = default;

TAbstractAutoShape& TEllipse::PlacedShape(const TCustomScaler& scaler) const {
    // The centre goes through point conversions, width and height through the length conversion of
    // their own axis, and the angle is passed on unchanged.
    shape_->SetGeometry(scaler.XToDev(CenterX()), scaler.YToDev(CenterY()), scaler.LenToDevX(Width()),
                        scaler.LenToDevY(Height()), Angle());
    return *shape_;
}

void TEllipse::PlaceForView() const {
    if (TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr) PlacedShape(*view);
}

void TEllipse::DrawShape(TScaleCanvas& canvas, int minPenWidth) const {
    TAbstractAutoShape& shape = PlacedShape(canvas);
    ApplyPen(canvas, minPenWidth);
    shape.Draw(*canvas.Canvas(), fill_);
    ResetPenWidth(canvas);
    // The view's hit tests and bounds use the shape as placed there.
    if (Owner() && Owner()->ViewCanvas() != &canvas) PlaceForView();
}

void TEllipse::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    // Nothing is drawn when the placed shape's device bounds miss the area being repainted. The
    // common drawing goes straight to TLinie::Draw, past TRechteck's.
    if (!view || !PlacedShape(*view).GetBounds().Intersects(Owner()->RepaintRect())) return;
    TLinie::Draw();
}

// Unlike the other box figures, ellipses are drawn onto other canvases whatever their bounds.
void TEllipse::DrawToExport(TScaleCanvas& canvas) {
    DrawShape(canvas, 0);
}

void TEllipse::PaintClipped(TScaleCanvas& canvas) {
    SelectAreaClip(canvas);
    // Clipped painting asks for a minimum pen width of 1, where exports pass 0.
    DrawShape(canvas, 1);
}

void TEllipse::DrawOutline(TScaleCanvas& canvas) {
    // The outline uses a 1-unit solid pen whatever the figure's pen is; the pen colour is kept.
    TPen pen = canvas.Pen();
    pen.Width = 1;
    pen.Style = TPenStyle::Solid;
    canvas.SetPen(pen);
    PlacedShape(canvas).DrawOutline(*canvas.Canvas());
    if (Owner() && Owner()->ViewCanvas() != &canvas) PlaceForView();
}

bool TEllipse::HitTest(const QPoint& point) const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    // The tolerance is half the device pen width, but at least 5 units: a pen 14 units wide gives
    // 7, a pen 6 units wide gives 5.
    const int tolerance = std::max(5, DevicePenWidth(*view, pen_.Width) / 2);
    // With no fill, only the outline counts as a hit.
    const bool outlineOnly = fill_.FillKind() == TFillData::KindNone;
    return PlacedShape(*view).HitTest(point.x(), point.y(), tolerance, outlineOnly);
}

void TEllipse::TrackPreview(TScaleCanvas& canvas, const TPositionValues& geometry, bool& handled) {
    // The shape is placed for the proposal only while it draws; the figure keeps its geometry.
    shape_->SetGeometry(canvas.XToDev(geometry.CenterX), canvas.YToDev(geometry.CenterY),
                        canvas.LenToDevX(std::max(geometry.Width, 0.0)),
                        canvas.LenToDevY(std::max(geometry.Height, 0.0)), geometry.Angle);
    DrawRubberBand(canvas, [&] { shape_->DrawOutline(*canvas.Canvas()); });
    // Placing back for the view keeps later hit tests on the figure's own geometry rather than on
    // the proposal.
    PlaceForView();
    handled = true;
}

std::unique_ptr<TFigure> TEllipse::Clone() const {
    auto clone = std::make_unique<TEllipse>(Owner());
    clone->Assign(*this);
    return clone;
}
