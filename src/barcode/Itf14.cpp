/*
 * Draws ITF-14 symbols. A 13-digit text gets a fourteenth digit, either its mod-10 check digit or
 * a leading zero, and the 14 digits are encoded as Interleaved 2 of 5. LayOut serves both bounds
 * and painting: it sizes the unit over the pattern plus both quiet zones, frames the bars with
 * bearer bars, and writes the human-readable text under the lower bearer.
 */
#include "barcode/Itf14.h"

#include "barcode/Code25.h"
#include "render/TScaleCanvas.h"

#include <algorithm>

namespace {

// LayOut takes the quiet zone and the unit limits from this layout.
const TLinearBarcodeImpl::TLinearLayout kItf14Layout{0.2475, 0.6095, 20, TLinearBarcodeImpl::THeightRule::Symbol, 0.5};

// Symbol height without text and frame in units: the standard's bar height of 31.25 units (about 12.7 mm
// at the largest unit) or twice that for the AECOC layout.
constexpr double kBarUnits = 31.25;
constexpr double kAecocBarUnits = 62.5;

} // namespace

QString TNXBarcodeImplCodeITF14::CheckDigit(const QString& text) {
    return text.size() == kDataDigits && code25::IsDigits(text) ? QString(code25::Mod10CheckDigit(text)) : QString();
}

// Only the characters are checked here; Drawable adds the length of 13, so a short string of
// digits counts as valid yet still draws the placeholder.
void TNXBarcodeImplCodeITF14::SetText(const QString& text) {
    text_ = text;
    valid_ = code25::IsDigits(text);
}

QString TNXBarcodeImplCodeITF14::Encode(const QString& text) {
    return code25::EncodeInterleaved(text);
}

void TNXBarcodeImplCodeITF14::FilterKey(QChar& key, bool ctrlHeld) {
    Filter(key, ctrlHeld, false, [](QChar k) { return k >= u'0' && k <= u'9'; });
}

QString TNXBarcodeImplCodeITF14::HumanText() const {
    if (text_.size() != kDataDigits || !code25::IsDigits(text_)) return text_;
    // Both branches give 14 digits: "1234567890123" plus its mod-10 digit, or "01234567890123"
    // when the check digit is off.
    return calcCheckDigit_ ? text_ + code25::Mod10CheckDigit(text_) : QStringLiteral("0") + text_;
}

const TLinearBarcodeImpl::TLinearLayout& TNXBarcodeImplCodeITF14::LinearLayout() const {
    return kItf14Layout;
}

void TNXBarcodeImplCodeITF14::LayOut(TScaleCanvas& canvas, bool paint) {
    PrepareLayout();
    const QString human = HumanText();
    const QString pattern = text_.isEmpty() || !Drawable() ? QString() : Encode(human);
    if (pattern.isEmpty()) {
        SetFigureOutline(canvas);
        // An empty text leaves only the outline, with nothing painted.
        if (paint && !text_.isEmpty()) DrawPlaceholder(canvas, InvalidCodeText());
        return;
    }
    const TLinearLayout& lay = LinearLayout();
    const int sum = PatternSum(pattern);
    const TUnit unit = ComputeUnit(sum + 2 * lay.quietZone, lay.minUnit, lay.maxUnit, LayoutDpi(canvas));
    const double u = unit.Unit;
    const double b = kBearerUnits * u;

    double textHeight = 0;
    if (showText_) textHeight = FitText(canvas, human, sum * u, paint);
    // Bars, two bearers, 1 mm above the top bearer, and 1 mm plus the text below the lower one. At
    // u = 0.5 mm the bars take 15.625 mm and each bearer 1.05 mm. Without AECOC, Height sets a
    // floor, and any extra goes into the bars.
    double s = (AECOC ? kAecocBarUnits : kBarUnits) * u + 2 * b + 2 + textHeight;
    if (!AECOC) s = std::max(s, double(Height));
    const double top = double(CenterY) - s / 2;
    const double left = double(CenterX) - unit.SymbolWidth / 2;
    const double right = left + unit.SymbolWidth;
    const double barHeight = s - 2 * (b + 1) - textHeight;
    const double barTop = top + 1 + b;
    SetOutlineRect(canvas, left, top, right, top + s);
    if (!paint) return;

    PaintBackground(canvas, left, top, right, top + s);
    PaintPattern(canvas, pattern, left + lay.quietZone * u, u, barTop, barTop + barHeight);
    // The bearer bars span the quiet zones too.
    SetFill(canvas, Qt::black);
    PaintElement(canvas, left, top + 1, right, barTop);
    PaintElement(canvas, left, barTop + barHeight, right, barTop + barHeight + b);
    // SetFill cleared the pen and set a solid brush; the brush goes clear before the text, and the
    // pen is reset at the end.
    canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});

    if (showText_) {
        BeginText(canvas);
        TextCenteredMM(canvas, CenterX, top + 1 + barHeight + 0.5 + 2 * b, human);
        EndText(canvas);
    }
    canvas.SetPen(TPen{});
}
