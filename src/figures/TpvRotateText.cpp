/*
 * Reads the circle settings after the text record and draws the text along a circle in the
 * record's font.
 */
#include "figures/TpvRotateText.h"

#include "render/TScaleCanvas.h"

#include <algorithm>

void TpvRotateText::ReadFields(TThumbnailRecordReader& reader) {
    TpvText::ReadFields(reader);
    circle_.Read(reader.Stream());
}

void TpvRotateText::Draw(TScaleCanvas& canvas) const {
    // A box 40 wide and 30 high gives half 15: a 30 by 30 square about the centre, so the circle
    // stays round.
    const double half = std::min(Width(), Height()) / 2;
    const TRect square{canvas.XToDev(CenterX() - half), canvas.YToDev(CenterY() - half),
                       canvas.XToDev(CenterX() + half), canvas.YToDev(CenterY() + half)};
    canvas.SetFont(Text().MakeFont());
    TCircleTextStyle style;
    style.Style = circle_.CircleStyle;
    style.LetterSpacing = circle_.LetterSpacing;
    style.Angle = Angle();
    DrawCircleText(canvas, square, Text().Text, style);
}
