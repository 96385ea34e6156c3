/*
 * Reads the rich-text record after the rectangle record and draws the frame outline with its
 * corner style, then the text over it.
 */
#include "figures/TpvRTFText.h"

#include "render/TScaleCanvas.h"
#include "richtext/RTFParseException.h"
#include "richtext/TRTFDrawer.h"

#include <algorithm>

void TpvRTFText::ReadFields(TThumbnailRecordReader& reader) {
    TpvRechteck::ReadFields(reader);
    text_.Read(reader.Stream());
}

void TpvRTFText::Draw(TScaleCanvas& canvas) const {
    const std::vector<QPoint> outline = TRTFText::FrameOutline(canvas, CenterX(), CenterY(), Width(), Height(), Angle(),
                                                               text_.CornerStyle, text_.CornerRadius);
    FillAndStroke(canvas, outline.data(), int(outline.size()));
    TRTFDrawer drawer;
    // A parse failure is ignored, and drawing goes on with whatever the drawer holds.
    try {
        drawer.LoadRTF(text_.RTF);
    } catch (const RTFParseException&) {
    }
    // Margins run left, top, right, bottom: width 50 with left 2 and right 4 gives a text width of
    // 44 whose centre moves 1 unit left, and a negative result becomes 0. DrawInRect takes height
    // before width and the Y centre before X.
    const auto& m = Rect().Margins;
    TRect out;
    drawer.DrawInRect(canvas, std::clamp(text_.HAlign, 0, 3), out, std::clamp(text_.VAlign, 0, 2), Angle(),
                      std::max(0.0, Height() - m[1] - m[3]), std::max(0.0, Width() - m[0] - m[2]),
                      CenterY() + (m[1] - m[3]) / 2, CenterX() + (m[0] - m[2]) / 2);
}
