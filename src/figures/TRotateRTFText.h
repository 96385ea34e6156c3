#pragma once

#include "figures/TRTFText.h"
#include "richtext/TRTFEllipseDrawer.h"

#include <memory>

// The fields a circle text adds to the rich-text record: the circle style and the letter spacing.
struct TRotateRTFTextRecord {
    int32_t CircleStyle = 0;
    double LetterSpacing = 1.0;

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
};

// Rich text set along a circle: on its top reading clockwise (style 0) or on its bottom reading
// counter-clockwise (style 1), starting at the figure's angle. The box is always a square; the
// circle's radius is half its width.
class TRotateRTFText : public TRTFText {
public:
    enum : int32_t { CircleTop = 0, CircleBottom = 1 };

    explicit TRotateRTFText(TFigureHost* owner);
    ~TRotateRTFText() override;

    static constexpr uint8_t kClassByte = 15;
    static constexpr const char* kClassName = "TRotateRTFText";
    static constexpr uint8_t kKind = KindRotateRTFText;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    int32_t CircleStyle() const { return circleStyle_; }
    void SetCircleStyle(int32_t style);
    double LetterSpacing() const { return letterSpacing_; }
    void SetLetterSpacing(double spacing);
    // Where the text went in the last drawing.
    const TRTFArc& Arc() const { return arc_; }

    // Width and height both become the smaller of the two.
    void SetGeometry(const TPositionValues& geometry) override;
    void SetFromDeviceRect(int x1, int y1, int x2, int y2) override;
    bool HitTest(const QPoint& point) const override;
    // A text on a circle keeps the circle it was given.
    void FitToContent() override {}
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    void ExportGeometry(TMyMemIniFile& ini, const QString& section) const override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;

protected:
    void DescribeFields(QJsonObject& o) const override;
    void DrawContent(TScaleCanvas& canvas, bool editor, int minPenWidth) override;
    void LoadDrawers() override;

private:
    void MakeSquare();

    std::unique_ptr<TRTFEllipseDrawer> circle_;
    int32_t circleStyle_ = CircleTop;
    double letterSpacing_ = 1.0;
    TRTFArc arc_;
};
