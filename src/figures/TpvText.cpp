/*
 * Reads the text record after the rectangle record and draws the text, turned by Angle, in the
 * record's font and alignment.
 */
#include "figures/TpvText.h"

#include "render/TScaleCanvas.h"
#include "render/TextBoxes.h"

void TpvText::ReadFields(TThumbnailRecordReader& reader) {
    TpvRechteck::ReadFields(reader);
    text_.Read(reader.Stream());
}

void TpvText::Draw(TScaleCanvas& canvas) const {
    TRect box = canvas.RectToDev(CenterX() - Width() / 2, CenterY() - Height() / 2, CenterX() + Width() / 2,
                                 CenterY() + Height() / 2);
    box.Right += 2;
    canvas.SetFont(text_.MakeFont());
    TCanvas& c = *canvas.Canvas();
    const TBkMode mode = c.BkMode();
    // A transparent background keeps the text from painting over the fill behind it; the previous
    // mode comes back afterwards.
    c.SetBkMode(TBkMode::Transparent);
    TRect bounds;
    RotatedTextBox(c, text_.Text, box, bounds, TextBoxFlags(text_.HAlign, text_.VAlign), Angle());
    c.SetBkMode(mode);
}
