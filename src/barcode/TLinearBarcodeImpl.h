#pragma once

#include "barcode/TCustomQDBarcodeImpl.h"

// The common layout of the linear symbologies other than EAN/UPC: the unit from the pattern and the
// quiet zones, the symbol centred on the figure's centre, bars from 1 mm below the top, the
// human-readable text fitted into the pattern's width (Arial 10 pt down to 4 pt) and centred under
// the bars. Subclasses supply the data rules, the encodation and the layout figures.
class TLinearBarcodeImpl : public TCustomQDBarcodeImpl {
public:
    void Draw(TScaleCanvas& canvas) override;
    TRect GetBounds(TScaleCanvas& canvas) override;

    // How the symbol height is found.
    enum class THeightRule {
        // S = max(7 mm + text height, figure height); bars fill S less 2 mm and the text.
        Symbol,
        // As Symbol with a minimum bar area of max(0.25 x pattern width, 20 mm).
        QuarterOfWidth,
        // Outline as Symbol, but the bars and the white background follow the figure's own height.
        Figure,
    };
    struct TLinearLayout {
        double minUnit, maxUnit; // mm
        int quietZone;           // units on each side
        THeightRule height;
        double textGap; // mm between the bars and the text
    };
    virtual const TLinearLayout& LinearLayout() const = 0;
    // The text written under the bars (base: HumanText).
    virtual QString PrintedText() const { return HumanText(); }

protected:
    // Fits the text font for text into maxWidth mm (Arial from 10 points down to 4) and returns the line
    // height in mm. A repaint of the same text on the same canvas reuses the last fit; setFont sets
    // the fitted font on the canvas (needed only when the text is written).
    double FitText(TScaleCanvas& canvas, const QString& text, double maxWidth, bool setFont);
    using TCustomQDBarcodeImpl::FitText;
    // Lays out (and with paint draws) the symbol; ITF-14 replaces it for its bearer bars.
    virtual void LayOut(TScaleCanvas& canvas, bool paint);

    // Key filter helper: Ctrl and control characters pass; lower-case letters become capitals when
    // upper is set; anything accepted() rejects becomes the null character.
    template <typename Accept> static void Filter(QChar& key, bool ctrlHeld, bool upper, Accept accepted) {
        if (ctrlHeld || key.unicode() < 32) return;
        if (upper && key >= u'a' && key <= u'z') key = QChar(key.unicode() - u'a' + u'A');
        if (!accepted(key)) key = QChar();
    }
};
