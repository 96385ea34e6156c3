/*
 * Reads the circle settings after the rich-text record and draws the text along a circle of radius
 * Width / 2, without the frame.
 */
#include "figures/TpvRotateRTFText.h"

#include "richtext/RTFParseException.h"
#include "richtext/TRTFEllipseDrawer.h"

#include <algorithm>

void TpvRotateRTFText::ReadFields(TThumbnailRecordReader& reader) {
    TpvRTFText::ReadFields(reader);
    circle_.Read(reader.Stream());
}

void TpvRotateRTFText::Draw(TScaleCanvas& canvas) const {
    TRTFEllipseDrawer drawer;
    try {
        drawer.LoadRTF(Text().RTF);
    } catch (const RTFParseException&) {
    }
    TRTFArc arc;
    // The flag is true for any circle style except CircleTop.
    drawer.DrawOnArc(canvas, circle_.CircleStyle != TRotateRTFText::CircleTop, arc, std::clamp(Text().HAlign, 0, 3),
                     circle_.LetterSpacing, Angle(), Width() / 2, CenterY(), CenterX());
}
