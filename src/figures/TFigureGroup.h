#pragma once

#include "figures/IFigureGroup.h"
#include "figures/TFigureStore.h"
#include "figures/TRechteck.h"

#include <QByteArray>

// Figures grouped into one: the group's box is not drawn, its members are, and changing the
// group's centre, size or angle transforms every member. The group owns its members.
class TFigureGroup : public TRechteck, public IFigureGroup {
public:
    explicit TFigureGroup(TFigureHost* owner);

    static constexpr uint8_t kClassByte = 9;
    static constexpr const char* kClassName = "TFigureGroup";
    static constexpr uint8_t kKind = KindFigureGroup;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }
    IFigureGroup* AsGroup() override { return this; }

    // IFigureGroup
    TFigureStore& Members() override { return members_; }
    void SetDesign(IFigureDesign* design) override;
    bool FreeRotation() const override { return freeRotation_; }
    void SetFreeRotation(bool free) override { freeRotation_ = free; }
    const TFigureStore& Members() const { return members_; }
    bool SecondFlag() const { return secondFlag_; }

    void SetCenterX(double x) override;
    void SetCenterY(double y) override;
    void SetWidth(double w) override;
    void SetHeight(double h) override;
    void SetAngle(double a) override;
    void ResizeBy(double dw, double dh) override;
    void BeginTrack() override;
    void CancelTrack() override;
    void SetGeometry(const TPositionValues& geometry) override;
    // The members' outlines as the geometry would place them; the group and its members stay.
    void TrackPreview(TScaleCanvas& canvas, const TPositionValues& geometry, bool& handled) override;
    TRect GetPaintRect() const override;
    void Invalidate() override;
    void Draw() override;
    void DrawToExport(TScaleCanvas& canvas) override;
    void Print(TRegionScaleCanvas& canvas, IFigureDesign* design) override;
    bool HitTest(const QPoint& point) const override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    bool SetLineColor(uint32_t color) override;
    bool SetLineWidth(float width) override;
    bool SetLineStyle(uint8_t style) override;
    bool SetFillColor(uint32_t color) override;
    bool SetFillStyle(uint8_t style) override;
    bool SetFill(const TFillData& fill) override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;
    void DrawOutline(TScaleCanvas& canvas) override;
    void PaintClipped(TScaleCanvas& canvas) override;
    void ApplyDataRecord(const TDataRecordSource& record) override;
    int RefusedMergeValues() const override;
    void StartPrintJob(bool preview) override;
    void EndPrintJob(bool preview) override;
    void BeginLabel() override;
    void EndLabel() override;

protected:
    // Corners and the rotation handle: a group keeps its proportions.
    int TrackerHandleFlags() const override;
    void DescribeFields(QJsonObject& o) const override;
    int PositionSwitches() const override;

private:
    // Scales the members' offsets from the centre and their sizes along one axis.
    void ScaleMembers(double newSize, bool horizontal);
    // The state taken when the drag began, members included; nothing before a drag.
    void RestoreSnapshot();
    // Without free rotation a turn of the rotation handle goes to the nearest quarter.
    TPositionValues Tracked(const TPositionValues& geometry);
    template <typename F> bool AnyMemberAccepts(F&& set);

    TFigureStore members_;
    bool freeRotation_ = true;
    bool secondFlag_ = false;
    QByteArray snapshot_;
};
