/*
 * Holds the geometry every figure shares (centre, width, height and angle, plus two reserved
 * doubles) and the services built on it. These services are tracker creation, the undo step around
 * a drag, selection, file and undo records, position editing, measuring, printing and area
 * clipping. The setters normalise what they store and end in GeometryChanged. ReadFields and
 * LoadState assign the fields directly and call GeometryChanged once at the end. Device
 * conversions go through the owner's view canvas, and the methods that need it do nothing, or
 * return an empty rectangle, when there is no owner or view.
 */
#include "figures/TFigure.h"

#include "base/TMyMemIniFile.h"
#include "figures/IFigureDesign.h"
#include "figures/TFigureHost.h"
#include "figures/TFigureStream.h"
#include "figures/TFigureTracker.h"
#include "figures/TQDUndoStream.h"
#include "platform/Rounding.h"
#include "render/TBmpScaleCanvas.h"
#include "render/TRegionScaleCanvas.h"

#include <algorithm>
#include <cmath>

// Brings any angle into [0, 360): -90 gives 270, 725 gives 5, and infinity or NaN gives 0.
double NormalizeAngle(double a) {
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    if (a >= 360.0) // -1e-20 + 360 rounds to 360
        a = 0;
    return a;
}

TFigure::TFigure(TFigureHost* owner) : owner_(owner) {
    // A figure made while a group was drawing (it cannot be) must not inherit that state.
    groupDrawing_ = false;
}

TFigure::~TFigure() = default;

TFigureTracker* TFigure::Tracker() {
    // The flag makes CreateTracker run only once, even when it returns no tracker.
    if (!trackerCreated_) {
        trackerCreated_ = true;
        tracker_ = CreateTracker();
    }
    return tracker_.get();
}

void TFigure::SetCenterX(double x) {
    centerX_ = x;
    GeometryChanged();
}

void TFigure::SetCenterY(double y) {
    centerY_ = y;
    GeometryChanged();
}

void TFigure::SetHeight(double h) {
    // Negative and NaN heights both become 0, since NaN > 0 is false.
    height_ = h > 0 ? h : 0;
    GeometryChanged();
}

void TFigure::SetWidth(double w) {
    width_ = w < 0 || std::isnan(w) ? 0 : w;
    GeometryChanged();
}

void TFigure::SetAngle(double a) {
    angle_ = NormalizeAngle(a);
    GeometryChanged();
}

void TFigure::BeginTrack() {
    IFigureDesign* design = owner_ ? owner_->CurrentDesign() : nullptr;
    // Cleared first so that a later CancelTrack drops only a step that this drag recorded.
    trackStepDesign_ = nullptr;
    if (design) {
        TFigureTracker* tracker = Tracker();
        // The undo step is labelled for an angle change while the tracker rotates, and for a size
        // change otherwise.
        if (design->RecordPropertyStep(tracker && tracker->RotationMode() ? QStringLiteral("IDS_UNDOANGLE")
                                                                          : QStringLiteral("IDS_UNDOSIZE")))
            trackStepDesign_ = design;
    }
    // The snapshot is in the trackers' single precision, like the values a drag hands back.
    trackStart_ = {float(centerX_), float(centerY_), float(width_), float(height_), float(angle_)};
    trackStartPaintRect_ = GetPaintRect();
}

void TFigure::CancelTrack() {
    // Only the step this drag recorded: with undo suppressed there is none to drop.
    if (trackStepDesign_) trackStepDesign_->DropLastStep();
    trackStepDesign_ = nullptr;
}

TRect TFigure::GetBounds() const {
    TScaleCanvas* view = owner_ ? owner_->ViewCanvas() : nullptr;
    return view ? GetBoundsOn(*view) : TRect();
}

void TFigure::SetFromDeviceRect(int x1, int y1, int x2, int y2) {
    TScaleCanvas* view = owner_ ? owner_->ViewCanvas() : nullptr;
    if (!view) return;
    const double left = view->DevToX(x1), right = view->DevToX(x2);
    const double top = view->DevToY(y1), bottom = view->DevToY(y2);
    centerX_ = (left + right) / 2;
    centerY_ = (top + bottom) / 2;
    // Corners may come in either order: x1 = 200, x2 = 100 gives the same box as x1 = 100, x2 =
    // 200.
    width_ = std::abs(right - left);
    height_ = std::abs(bottom - top);
    // A device rectangle has no turn, so the angle is reset.
    angle_ = 0;
    GeometryChanged();
}

void TFigure::MoveByDevice(const QPoint& newPoint, const QPoint& oldPoint) {
    TScaleCanvas* view = owner_ ? owner_->ViewCanvas() : nullptr;
    if (!view) return;
    // Invalidating before and after the move repaints both the old area and the new one.
    Invalidate();
    centerX_ += view->DevToLen(newPoint.x() - oldPoint.x());
    centerY_ += view->DevToLen(newPoint.y() - oldPoint.y());
    GeometryChanged();
    Invalidate();
}

void TFigure::Invalidate() {
    if (!owner_ || !owner_->ViewCanvas()) return;
    const TRect r = GetPaintRect();
    if (r.IsEmpty()) return;
    // A 20-unit margin on every side is added around the paint rectangle.
    owner_->InvalidateDeviceRect({r.Left - 20, r.Top - 20, r.Right + 20, r.Bottom + 20});
}

void TFigure::SetSelected(bool selected) {
    selected_ = selected;
    // Unlike Select, this only updates the tracker and does not show it.
    if (selected) UpdateTracker();
}

void TFigure::Select() {
    selected_ = true;
    UpdateTracker();
    if (TFigureTracker* tracker = Tracker()) tracker->SetVisible(true);
}

void TFigure::Deselect() {
    selected_ = false;
    if (TFigureTracker* tracker = Tracker()) tracker->SetVisible(false);
}

void TFigure::DrawTracker() {
    TScaleCanvas* view = owner_ ? owner_->ViewCanvas() : nullptr;
    if (!selected_ || !view) return;
    TFigureTracker* tracker = Tracker();
    if (!tracker) return;
    // The handles follow the figure however it was changed; a running drag keeps them where the
    // drag began.
    if (!tracker->Dragging()) UpdateTracker();
    tracker->Draw(*view);
}

void TFigure::WriteRecord(TFigureStream& stream) const {
    stream.WriteBlockByte(ClassByte());
    WriteFields(stream);
}

void TFigure::WriteFields(TFigureStream& stream) const {
    stream.WriteDouble(centerX_);
    stream.WriteDouble(centerY_);
    stream.WriteDouble(width_);
    stream.WriteDouble(height_);
    stream.WriteDouble(reserved1_);
    stream.WriteDouble(reserved2_);
    stream.WriteDouble(angle_);
}

void TFigure::ReadFields(TFigureStream& stream) {
    // Stored sizes and angles are taken as they are but for what would break drawing: a negative
    // size and an angle outside [0, 360) or not a number.
    centerX_ = stream.ReadDouble();
    centerY_ = stream.ReadDouble();
    const double w = stream.ReadDouble();
    const double h = stream.ReadDouble();
    width_ = w < 0 || std::isnan(w) ? 0 : w;
    height_ = h < 0 || std::isnan(h) ? 0 : h;
    reserved1_ = stream.ReadDouble();
    reserved2_ = stream.ReadDouble();
    const double a = stream.ReadDouble();
    angle_ = a >= 0 && a < 360 ? a : NormalizeAngle(a);
    GeometryChanged();
}

void TFigure::ExportGeometry(TMyMemIniFile& ini, const QString& section) const {
    ini.WriteString(section, QStringLiteral("ClassName"), QString::fromLatin1(ClassName()));
    ini.WriteFloat(section, QStringLiteral("CenterX"), RoundDecimalsHalfEven(centerX_, 2));
    ini.WriteFloat(section, QStringLiteral("CenterY"), RoundDecimalsHalfEven(centerY_, 2));
    ini.WriteFloat(section, QStringLiteral("Width"), RoundDecimalsHalfEven(width_, 2));
    ini.WriteFloat(section, QStringLiteral("Height"), RoundDecimalsHalfEven(height_, 2));
    ini.WriteFloat(section, QStringLiteral("Angle"), RoundDecimalsHalfEven(angle_, 2));
}

bool TFigure::EditPosition() {
    if (!owner_) return false;
    const int switches = PositionSwitches();
    TPositionValues values{centerX_, centerY_, width_, height_, angle_};
    if (!owner_->EditPosition(values, switches)) return false;
    const double limit = PositionLimit();
    // NaN becomes 0, and every other value is held within plus or minus PositionLimit.
    const auto clamp = [limit](double v) { return std::isnan(v) ? 0 : std::clamp(v, -limit, limit); };
    // Deselecting first erases the handles at the old geometry before anything moves.
    Deselect();
    Repaint();
    if (switches & PositionCenter) {
        SetCenterX(clamp(values.CenterX));
        SetCenterY(clamp(values.CenterY));
    }
    if (switches & (PositionSize | PositionProportional)) {
        SetWidth(clamp(values.Width));
        SetHeight(clamp(values.Height));
    }
    // The angle is not clamped; SetAngle brings it into [0, 360).
    if (switches & PositionAngle) SetAngle(values.Angle);
    GeometryChanged();
    Repaint();
    Select();
    return true;
}

void TFigure::MoveBy(double dx, double dy) {
    Invalidate();
    SetCenterX(centerX_ + dx);
    SetCenterY(centerY_ + dy);
    Invalidate();
}

void TFigure::RotateBy(double delta) {
    Invalidate();
    SetAngle(angle_ + delta);
    Invalidate();
}

void TFigure::ResizeBy(double dw, double dh) {
    Invalidate();
    // A shrink larger than the size stops at 0 rather than going negative.
    SetWidth(std::max(width_ + dw, 0.0));
    SetHeight(std::max(height_ + dh, 0.0));
    Invalidate();
}

void TFigure::Assign(const TFigure& source) {
    // Going through the setters normalises the copied geometry; the reserved values are copied as
    // they are.
    SetCenterX(source.centerX_);
    SetCenterY(source.centerY_);
    SetWidth(source.width_);
    SetHeight(source.height_);
    reserved1_ = source.reserved1_;
    reserved2_ = source.reserved2_;
    SetAngle(source.angle_);
    GeometryChanged();
}

void TFigure::SaveState(TQDUndoStream& stream) const {
    // The order must match LoadState and WriteFields: centre, size, the two reserved values, then
    // the angle.
    for (double v : {centerX_, centerY_, width_, height_, reserved1_, reserved2_, angle_})
        stream.WriteDouble(v);
}

void TFigure::LoadState(TQDUndoStream& stream) {
    // Raw, not through the setters: a group's members carry their own states.
    centerX_ = stream.ReadDouble();
    centerY_ = stream.ReadDouble();
    width_ = stream.ReadDouble();
    height_ = stream.ReadDouble();
    reserved1_ = stream.ReadDouble();
    reserved2_ = stream.ReadDouble();
    angle_ = stream.ReadDouble();
    GeometryChanged();
}

TScaleCanvas& TFigure::MeasuringCanvas() {
    // Kept for the program's life: destroying a painter surface after the application object is
    // gone is not safe. One device unit is 0.01 mm, so visual boxes are exact to that.
    static TScaleCanvas* canvas = [] {
        auto* c = new TBmpScaleCanvas(1, 1);
        c->Init(TCustomScaler::InitScreen);
        // The zoom is 2540 divided by the screen dpi; at 96 dpi it is about 26.46.
        c->SetZoom(float(2540.0 / TCustomScaler::ScreenDpiY()));
        return c;
    }();
    return *canvas;
}

double TFigure::VisualWidth() const {
    TScaleCanvas& canvas = MeasuringCanvas();
    // The device bounds on the measuring canvas, converted back to lengths, include whatever a
    // subclass adds to its bounds.
    return canvas.DevToLen(GetBoundsOn(canvas).Width());
}

double TFigure::VisualHeight() const {
    TScaleCanvas& canvas = MeasuringCanvas();
    return canvas.DevToLen(GetBoundsOn(canvas).Height());
}

void TFigure::PrintFigure(TFigure& figure, TRegionScaleCanvas& canvas, IFigureDesign* design) {
    if (!canvas.Turned()) {
        figure.Print(canvas, design);
        return;
    }
    // The sheet lies on its side: the figure goes to (y, -x), turned back by a quarter, and is
    // restored exactly from its snapshot whatever happens while printing (a group's members
    // included).
    const double x = figure.centerX_, y = figure.centerY_, angle = figure.angle_;
    // Restore's destructor rewinds this snapshot and loads it back when the function leaves,
    // whether it returns normally or through an exception.
    TQDUndoStream state;
    figure.SaveState(state);
    struct Restore {
        TFigure& f;
        TQDUndoStream& state;
        ~Restore() {
            state.Rewind();
            f.LoadState(state);
        }
    } restore{figure, state};
    // For example, a figure at centre (30, 10) with angle 0 is printed at (10, -30) with angle
    // 270.
    figure.SetCenterX(y);
    figure.SetCenterY(-x);
    figure.SetAngle(angle - 90);
    figure.Print(canvas, design);
}

bool TFigure::ClippingApplies(bool needChecked) const {
    // No clipping applies while a group draws its members. needChecked also requires the owner's
    // clip-to-ring option to be checked.
    return owner_ && !groupDrawing_ && owner_->ClipToRingVisible() && (!needChecked || owner_->ClipToRingChecked());
}

int TFigure::AreaIndex(const TScaleCanvas& canvas, const std::vector<TRegion>& regions) const {
    // The figure's area is the first region that contains its centre; the rest of the figure plays
    // no part.
    const QPoint centre = canvas.PointToDev(centerX_, centerY_);
    for (size_t i = 0; i < regions.size(); ++i)
        if (canvas.PtInArea(regions[i], centre.x(), centre.y())) return int(i);
    return -1;
}

void TFigure::SelectViewClip() const {
    TScaleCanvas* view = owner_ ? owner_->ViewCanvas() : nullptr;
    if (!view || !ClippingApplies(false) || !owner_->ShowsAreaClipping()) return;
    const std::vector<TRegion> regions = owner_->AreaClipRegions(*view);
    const int index = AreaIndex(*view, regions);
    // A centre in no region selects no clip region, so the figure is drawn unconfined in the view.
    view->Canvas()->SelectClipRegion(index >= 0 ? &regions[size_t(index)] : nullptr);
}

bool TFigure::MayPrint(const TRegionScaleCanvas& canvas) const {
    // A canvas without regions has not been set up for areas: nothing to confine to.
    if (!ClippingApplies(true) || canvas.Regions().empty()) return true;
    // When clipping applies, a figure whose centre lies in no region is not printed.
    return AreaIndex(canvas, canvas.Regions()) >= 0;
}

void TFigure::SelectAreaClip(TScaleCanvas& canvas) const {
    if (!ClippingApplies(true)) return;
    const auto* regionCanvas = dynamic_cast<const TRegionScaleCanvas*>(&canvas);
    const std::vector<TRegion> regions =
        regionCanvas && !regionCanvas->Regions().empty() ? regionCanvas->Regions() : owner_->AreaClipRegions(canvas);
    const int index = AreaIndex(canvas, regions);
    canvas.Canvas()->SelectClipRegion(index >= 0 ? &regions[size_t(index)] : nullptr);
}

QJsonObject TFigure::Describe() const {
    QJsonObject o;
    o[QStringLiteral("class")] = QString::fromLatin1(ClassName());
    o[QStringLiteral("CenterX")] = centerX_;
    o[QStringLiteral("CenterY")] = centerY_;
    o[QStringLiteral("Width")] = width_;
    o[QStringLiteral("Height")] = height_;
    o[QStringLiteral("Angle")] = angle_;
    // Subclasses add their own keys after the shared geometry.
    DescribeFields(o);
    return o;
}
