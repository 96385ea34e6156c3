#pragma once

#include "richtext/TRTFBasicDrawer.h"

#include "platform/TRect.h"

class TScaleCanvas;
class TCustomScaler;

// Rich text broken into lines for a box and drawn there, optionally turned about the box's
// centre. The line layout is kept until the box width changes or new text is loaded.
class TRTFDrawer : public TRTFBasicDrawer {
public:
    TRTFDrawer();

    void LoadRTF(const QString& rtf) override;
    void Clear() override;

    // Breaks the tokens into lines no wider than width millimetres where breaks allow.
    void Layout(double width);
    // The text in the box of boxWidth x boxHeight mm centred on (centerX, centerY), turned by angle
    // degrees, every line aligned by halign (0 left, 1 centre, 2 right, 3 justify) and the text block
    // by valign (0 top, 1 centre, 2 bottom). outRect receives the unturned device box of the text.
    void DrawInRect(TScaleCanvas& canvas, int halign, TRect& outRect, int valign, double angle, double boxHeight,
                    double boxWidth, double centerY, double centerX);
    // The same for a table cell: each line keeps its own alignment and the text starts at the top.
    void DrawCell(TScaleCanvas& canvas, TRect& outRect, double angle, double boxHeight, double boxWidth, double centerY,
                  double centerX);
    // The device bounding box of the turned box, as high as the lines that fit into it.
    void RotatedBounds(const TCustomScaler& scaler, TRect& outRect, double angle, double boxHeight, double boxWidth,
                       double centerY, double centerX) const;

    const std::vector<TRTFLine>& Lines() const { return lines_; }
    float TotalHeight() const { return totalHeight_; }
    double LayoutWidth() const { return layoutWidth_; }

protected:
    void TokensChanged() override { layoutWidth_ = -1; }

private:
    void MakeLines(double width, std::vector<TRTFLine>& lines, float& total) const;
    void Draw(TScaleCanvas& canvas, bool cell, int halign, TRect& outRect, int valign, double angle, double boxHeight,
              double boxWidth, double centerY, double centerX);

    std::vector<TRTFLine> lines_;
    double layoutWidth_ = -1;
    float totalHeight_ = 0;
};
