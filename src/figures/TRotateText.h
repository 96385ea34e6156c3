#pragma once

#include "figures/CircleText.h"
#include "figures/TText.h"

// The fields a text on a circle adds to the text record.
struct TRotateTextRecord {
    int32_t CircleStyle = 0;
    double LetterSpacing = 1.2;

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
};

// One line of text set along the circle inscribed in the square of side min(Width, Height) about
// the centre: along its top (style 0) or its bottom (style 1).
class TRotateText : public TText {
public:
    explicit TRotateText(TFigureHost* owner);

    static constexpr uint8_t kClassByte = 10;
    static constexpr const char* kClassName = "TRotateText";
    static constexpr uint8_t kKind = KindRotateText;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    int32_t CircleStyle() const { return circleStyle_; }
    void SetCircleStyle(int32_t style);
    double LetterSpacing() const { return letterSpacing_; }
    void SetLetterSpacing(double spacing);
    // The arc the text covered when the view drew it last.
    const TCircleArc& Arc() const { return arc_; }
    // The device square the circle is inscribed in.
    TRect CircleSquare(const TCustomScaler& scaler) const;

    // A new figure drawn with the mouse is square at once.
    void SetFromDeviceRect(int x1, int y1, int x2, int y2) override;
    void Draw() override;
    bool HitTest(const QPoint& point) const override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;

protected:
    int TrackerHandleFlags() const override;
    void DescribeFields(QJsonObject& o) const override;
    void DrawTextOn(TScaleCanvas& canvas, const QString& text) override;

private:
    TCircleArc DrawOnCircle(TScaleCanvas& canvas, const QString& text) const;

    int32_t circleStyle_ = 0;
    double letterSpacing_ = 1.2;
    TCircleArc arc_;
};
