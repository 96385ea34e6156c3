/*
 * A group figure whose box carries member figures along with it. Moving, sizing or turning the
 * group first moves, scales or turns each member about the group's centre, and only then changes
 * the box. Drawing, printing, hit tests, property setters and print-job events are passed on to
 * every member. During a handle drag, BeginTrack keeps a snapshot of the group and its members.
 * SetGeometry reloads that snapshot before applying the final geometry, and TrackPreview moves the
 * members only for as long as their outlines are drawn. The file record and the undo state both
 * hold the two flags, the member count and then each member.
 */
#include "figures/TFigureGroup.h"

#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "figures/TRectTracker.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TScaleCanvas.h"
#include "render/TTransform.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

TFigureGroup::TFigureGroup(TFigureHost* owner) : TRechteck(owner) {
    kind_ = kKind;
}

// The distance is taken against the old centre, so members move before the base setter stores the
// new one. Example: centre 50 set to 60 moves a member at 40 to 50.
void TFigureGroup::SetCenterX(double x) {
    const double d = x - CenterX();
    for (TFigure* member : members_)
        member->SetCenterX(member->CenterX() + d);
    TRechteck::SetCenterX(x);
}

void TFigureGroup::SetCenterY(double y) {
    const double d = y - CenterY();
    for (TFigure* member : members_)
        member->SetCenterY(member->CenterY() + d);
    TRechteck::SetCenterY(y);
}

// Reads the current box size, so it must run before the base setter stores the new size. Example:
// width 20 set to 30 gives f = 1.5, and a member 10 mm right of centre with width 4 ends 15 mm
// right of centre with width 6.
void TFigureGroup::ScaleMembers(double newSize, bool horizontal) {
    const double old = horizontal ? Width() : Height();
    // A box of no size gives no factor: the members keep their size rather than collapse.
    if (old <= 0) return;
    const double f = newSize / old;
    for (TFigure* member : members_) {
        if (horizontal) {
            member->SetCenterX(CenterX() + (member->CenterX() - CenterX()) * f);
            member->SetWidth(member->Width() * f);
        } else {
            member->SetCenterY(CenterY() + (member->CenterY() - CenterY()) * f);
            member->SetHeight(member->Height() * f);
        }
    }
}

void TFigureGroup::SetWidth(double w) {
    // Sizes of 0 or less (or not numbers) would collapse or mirror the members: ignored.
    if (!(w > 0) || !std::isfinite(w)) return;
    ScaleMembers(w, true);
    TRechteck::SetWidth(w);
}

void TFigureGroup::SetHeight(double h) {
    if (!(h > 0) || !std::isfinite(h)) return;
    ScaleMembers(h, false);
    TRechteck::SetHeight(h);
}

// d is the turn from the stored angle to the reduced new one. Each member's centre is rotated
// about the group centre by d and its own angle grows by d. Example: 350 set to 10 gives d = -340,
// which turns members the same as +20.
void TFigureGroup::SetAngle(double a) {
    const double d = NormalizeAngle(a) - Angle();
    if (d != 0) {
        for (TFigure* member : members_) {
            const QPointF c = RotatePointMM(member->CenterX(), member->CenterY(), CenterX(), CenterY(), d);
            member->SetCenterX(c.x());
            member->SetCenterY(c.y());
            member->SetAngle(member->Angle() + d);
        }
    }
    TRechteck::SetAngle(a);
}

// A group ignores relative resizing; its size changes only through SetWidth and SetHeight, which
// scale the members.
void TFigureGroup::ResizeBy(double, double) {}

// The snapshot holds the members' geometry as the drag begins, for SetGeometry and CancelTrack.
void TFigureGroup::BeginTrack() {
    TRechteck::BeginTrack();
    TQDUndoStream stream;
    SaveState(stream);
    snapshot_ = stream.Data();
}

// An empty snapshot means no drag is running or its result was already applied, so nothing is
// reloaded.
void TFigureGroup::RestoreSnapshot() {
    if (snapshot_.isEmpty()) return;
    TQDUndoStream stream(snapshot_);
    LoadState(stream);
}

// Without free rotation, a rotating drag snaps to the nearest multiple of 90. Example: 100 gives
// round(1.11) = 1, so 90; 314 gives round(3.49) = 3, so 270.
TPositionValues TFigureGroup::Tracked(const TPositionValues& geometry) {
    TPositionValues g = geometry;
    TFigureTracker* tracker = Tracker();
    if (!freeRotation_ && tracker && tracker->RotationMode())
        g.Angle = NormalizeAngle(std::round(g.Angle / 90.0) * 90.0);
    return g;
}

void TFigureGroup::SetGeometry(const TPositionValues& geometry) {
    // The members are transformed once, from their state when the drag began.
    RestoreSnapshot();
    // Clearing it makes a later SetGeometry in the same drag start from the current state instead
    // of reloading.
    snapshot_.clear();
    TRechteck::SetGeometry(Tracked(geometry));
}

void TFigureGroup::CancelTrack() {
    snapshot_.clear();
    TRechteck::CancelTrack();
}

void TFigureGroup::TrackPreview(TScaleCanvas& canvas, const TPositionValues& geometry, bool& handled) {
    // The members are moved only while their outlines are drawn, and put back exactly.
    const TPositionValues g = Tracked(geometry);
    TQDUndoStream state;
    SaveState(state);
    // The destructor rewinds and reloads the saved state, so the members return to their places
    // even if drawing throws.
    struct Restore {
        TFigureGroup& group;
        TQDUndoStream& state;
        ~Restore() {
            state.Rewind();
            group.LoadState(state);
        }
    } restore{*this, state};
    SetCenterX(g.CenterX);
    SetCenterY(g.CenterY);
    SetWidth(g.Width);
    SetHeight(g.Height);
    SetAngle(g.Angle);
    DrawRubberBand(canvas, [&] {
        for (TFigure* member : members_)
            member->DrawOutline(canvas);
    });
    handled = true;
}

// Only corner and rotation handles are offered, matching the proportional sizing of the position
// dialog.
int TFigureGroup::TrackerHandleFlags() const {
    return TRectTracker::FlagCorners | TRectTracker::FlagRotation;
}

// The union covers members that reach outside the group's own box.
TRect TFigureGroup::GetPaintRect() const {
    TRect r = TRechteck::GetPaintRect();
    for (const TFigure* member : members_)
        r = r.United(member->GetPaintRect());
    return r;
}

void TFigureGroup::Invalidate() {
    TRechteck::Invalidate();
    for (TFigure* member : members_)
        member->Invalidate();
}

// Nothing is drawn without a view or outside the repaint rectangle. The scope makes members follow
// the group's clipping decision instead of their own.
void TFigureGroup::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view || !GetPaintRect().Intersects(Owner()->RepaintRect())) return;
    SelectViewClip();
    GroupDrawingScope scope;
    for (TFigure* member : members_)
        member->Draw();
}

void TFigureGroup::DrawToExport(TScaleCanvas& canvas) {
    GroupDrawingScope scope;
    for (TFigure* member : members_)
        member->DrawToExport(canvas);
}

void TFigureGroup::Print(TRegionScaleCanvas& canvas, IFigureDesign* design) {
    if (!MayPrint(canvas)) return;
    GroupDrawingScope scope;
    for (TFigure* member : members_)
        member->Print(canvas, design);
}

void TFigureGroup::PaintClipped(TScaleCanvas& canvas) {
    SelectAreaClip(canvas);
    GroupDrawingScope scope;
    for (TFigure* member : members_)
        member->PaintClipped(canvas);
}

void TFigureGroup::DrawOutline(TScaleCanvas& canvas) {
    for (TFigure* member : members_)
        member->DrawOutline(canvas);
}

// Only members can be hit; empty space inside the group's box never is.
bool TFigureGroup::HitTest(const QPoint& point) const {
    for (const TFigure* member : members_)
        if (member->HitTest(point)) return true;
    return false;
}

void TFigureGroup::WriteFields(TFigureStream& stream) const {
    TRechteck::WriteFields(stream);
    stream.WriteBoolean(freeRotation_);
    stream.WriteBoolean(secondFlag_);
    stream.WriteInteger(members_.Count());
    for (const TFigure* member : members_)
        member->WriteRecord(stream);
}

// A member record that fails to read throws. A record that reads but yields no figure is skipped,
// so the group can end with fewer members than the stored count.
void TFigureGroup::ReadFields(TFigureStream& stream) {
    TRechteck::ReadFields(stream);
    freeRotation_ = stream.ReadBoolean();
    secondFlag_ = stream.ReadBoolean();
    const int count = stream.ReadRecordCount();
    members_.Clear();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TFigure> member;
        if (!stream.ReadFigureRecord(member)) throw EStreamError(QStringLiteral("Group ends early"));
        if (member) members_.Add(std::move(member));
    }
}

// set is called before the ||, so every member receives the change even after an earlier member
// has accepted it.
template <typename F> bool TFigureGroup::AnyMemberAccepts(F&& set) {
    bool accepted = false;
    for (TFigure* member : members_)
        accepted = set(*member) || accepted;
    return accepted;
}

bool TFigureGroup::SetLineColor(uint32_t color) {
    return AnyMemberAccepts([&](TFigure& f) { return f.SetLineColor(color); });
}

bool TFigureGroup::SetLineWidth(float width) {
    return AnyMemberAccepts([&](TFigure& f) { return f.SetLineWidth(width); });
}

bool TFigureGroup::SetLineStyle(uint8_t style) {
    return AnyMemberAccepts([&](TFigure& f) { return f.SetLineStyle(style); });
}

bool TFigureGroup::SetFillColor(uint32_t color) {
    return AnyMemberAccepts([&](TFigure& f) { return f.SetFillColor(color); });
}

bool TFigureGroup::SetFillStyle(uint8_t style) {
    return AnyMemberAccepts([&](TFigure& f) { return f.SetFillStyle(style); });
}

bool TFigureGroup::SetFill(const TFillData& fill) {
    return AnyMemberAccepts([&](TFigure& f) { return f.SetFill(fill); });
}

std::unique_ptr<TFigure> TFigureGroup::Clone() const {
    auto clone = std::make_unique<TFigureGroup>(Owner());
    clone->Assign(*this);
    return clone;
}

void TFigureGroup::Assign(const TFigure& source) {
    // The box first, with no members to move; then copies of the source's members.
    members_.Clear();
    TRechteck::Assign(source);
    // A source that is not a group leaves this group with its box and no members.
    const auto* group = dynamic_cast<const TFigureGroup*>(&source);
    if (!group) return;
    freeRotation_ = group->freeRotation_;
    secondFlag_ = group->secondFlag_;
    for (const TFigure* member : group->members_)
        if (std::unique_ptr<TFigure> copy = member->Clone()) members_.Add(std::move(copy));
}

void TFigureGroup::SaveState(TQDUndoStream& stream) const {
    TRechteck::SaveState(stream);
    stream.WriteByte(freeRotation_ ? 1 : 0);
    stream.WriteByte(secondFlag_ ? 1 : 0);
    stream.WriteInteger(members_.Count());
    for (const TFigure* member : members_)
        member->SaveState(stream);
}

// Member states are loaded in list order, only up to the smaller of the stored count and the
// current member count. Any further stored states are left unread in the stream.
void TFigureGroup::LoadState(TQDUndoStream& stream) {
    TRechteck::LoadState(stream);
    freeRotation_ = stream.ReadByte() != 0;
    secondFlag_ = stream.ReadByte() != 0;
    const int count = stream.ReadInteger();
    for (int i = 0; i < count && i < members_.Count(); ++i)
        members_.Items(i)->LoadState(stream);
}

// The sum over all members, each counting its own refused labels.
int TFigureGroup::RefusedMergeValues() const {
    int refused = 0;
    for (const TFigure* member : members_)
        refused += member->RefusedMergeValues();
    return refused;
}

void TFigureGroup::ApplyDataRecord(const TDataRecordSource& record) {
    for (TFigure* member : members_)
        member->ApplyDataRecord(record);
}

void TFigureGroup::StartPrintJob(bool preview) {
    for (TFigure* member : members_)
        member->StartPrintJob(preview);
}

void TFigureGroup::EndPrintJob(bool preview) {
    for (TFigure* member : members_)
        member->EndPrintJob(preview);
}

void TFigureGroup::BeginLabel() {
    for (TFigure* member : members_)
        member->BeginLabel();
}

void TFigureGroup::EndLabel() {
    for (TFigure* member : members_)
        member->EndLabel();
}

// Sizing is always proportional; the angle is offered only with free rotation.
int TFigureGroup::PositionSwitches() const {
    return PositionCenter | PositionProportional | (freeRotation_ ? PositionAngle : 0);
}

// Each member appears as its own full Describe object, so nested groups nest in the output.
void TFigureGroup::DescribeFields(QJsonObject& o) const {
    TRechteck::DescribeFields(o);
    o[QStringLiteral("FreeRotation")] = freeRotation_;
    QJsonArray members;
    for (const TFigure* member : members_)
        members.append(member->Describe());
    o[QStringLiteral("members")] = members;
}

// The member list receives the design too, so members inside the group report the same design as
// the group.
void TFigureGroup::SetDesign(IFigureDesign* design) {
    TFigure::SetDesign(design);
    members_.SetDesign(design);
}
