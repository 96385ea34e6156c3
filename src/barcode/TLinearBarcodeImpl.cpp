/*
 * Draw and GetBounds both run LayOut, which encodes HumanText, derives a whole-dot unit from the
 * pattern sum and the quiet zones, and centres the symbol on the figure's centre. Only with paint
 * does it go on to the white background, the bars and the text. Text that cannot be encoded or
 * drawn leaves the figure rectangle as the outline; when painting, non-empty text of that kind
 * also gets the invalid-code placeholder.
 */
#include "TLinearBarcodeImpl.h"

#include "render/TScaleCanvas.h"

#include <algorithm>

void TLinearBarcodeImpl::Draw(TScaleCanvas& canvas) {
    LayOut(canvas, true);
}

TRect TLinearBarcodeImpl::GetBounds(TScaleCanvas& canvas) {
    LayOut(canvas, false);
    return LayoutBounds();
}

double TLinearBarcodeImpl::FitText(TScaleCanvas& canvas, const QString& text, double maxWidth, bool setFont) {
    double lineHeight = 0;
    TCustomQDBarcodeImpl::FitText(canvas, text, maxWidth, 10, setFont, lineHeight);
    return lineHeight;
}

void TLinearBarcodeImpl::LayOut(TScaleCanvas& canvas, bool paint) {
    PrepareLayout();
    // An empty text gives no pattern without calling Encode, so an empty figure shows nothing. A
    // non-empty text that is not Drawable, or that encodes to nothing, gets the placeholder
    // instead.
    const QString pattern = text_.isEmpty() || !Drawable() ? QString() : Encode(HumanText());
    if (pattern.isEmpty()) {
        SetFigureOutline(canvas);
        if (paint && !text_.isEmpty()) DrawPlaceholder(canvas, InvalidCodeText());
        return;
    }
    const TLinearLayout& lay = LinearLayout();
    const int sum = PatternSum(pattern);
    // Both quiet zones count toward the width the unit must fit: a pattern summing to 50 units
    // with a quiet zone of 10 asks ComputeUnit to fit 70 units into Width.
    const TUnit unit = ComputeUnit(sum + 2 * lay.quietZone, lay.minUnit, lay.maxUnit, LayoutDpi(canvas));
    const double u = unit.Unit;
    const double patternWidth = sum * u;

    const QString printed = PrintedText();
    double textHeight = 0;
    if (showText_) textHeight = FitText(canvas, printed, patternWidth, paint);

    double minimum = 7;
    // The 2 mm are the margin above and below the bars: a pattern 100 mm wide gives max(25, 20) +
    // 2 = 27 mm before the text is added.
    if (lay.height == THeightRule::QuarterOfWidth) minimum = std::max(0.25 * patternWidth, 20.0) + 2;
    // The symbol height s never falls below the figure's Height, so a taller figure stretches the
    // bars.
    const double s = std::max(minimum + textHeight, double(Height));
    const double top = double(CenterY) - s / 2;
    const double left = double(CenterX) - unit.SymbolWidth / 2;
    const double right = left + unit.SymbolWidth;
    SetOutlineRect(canvas, left, top, right, top + s);
    if (!paint) return;

    // The bars of Code 39, Code 128, EAN-128 and Codabar follow the figure; a figure lower than the
    // text leaves no room for them rather than bars turned upside down.
    const bool figure = lay.height == THeightRule::Figure;
    const double barTop = (figure ? Top() : top) + 1;
    const double barHeight = std::max(0.0, (figure ? double(Height) : s) - 2 - textHeight);
    if (figure)
        PaintBackground(canvas, left, Top(), right, Bottom());
    else
        PaintBackground(canvas, left, top, right, top + s);
    PaintPattern(canvas, pattern, left + lay.quietZone * u, u, barTop, barTop + barHeight);
    // PaintPattern leaves a white brush; it is cleared before any text is written.
    canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});

    if (showText_) {
        BeginText(canvas);
        TextCenteredMM(canvas, CenterX, barTop + barHeight + lay.textGap, printed);
        EndText(canvas);
    }
    canvas.SetPen(TPen{});
}
