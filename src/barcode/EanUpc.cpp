/*
 * Builds EAN-13, EAN-8, UPC-A and UPC-E symbols, with optional two- or five-digit add-ons, and
 * draws them with their human-readable digits. TEanUpcImpl holds the shared path. SetText
 * validates through the subclass's LengthAccepted, HumanText completes the code with its check
 * digit, and Encode turns the complete code into module widths. LayOut then appends the add-on,
 * sizes the module unit, paints bars and quiet zones and places the digits through the subclass's
 * DrawText. Each subclass supplies its check weights, accepted lengths, number sets, a TLayout
 * table and the element numbers of its longer guard bars. Draw and GetBounds share LayOut and
 * differ only in whether it paints.
 */
#include "barcode/EanUpc.h"

#include "render/TScaleCanvas.h"

#include <algorithm>

namespace {

// Number sets of ISO/IEC 15420 as element widths. Set A (odd parity) and set B (even parity)
// start with a space, set C with a bar; set C has the widths of set A, set B those of set C reversed.
const char* const kSetA[10] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
const char* const kSetB[10] = {"1123", "1222", "2212", "1141", "2311", "1321", "4111", "2131", "3121", "2113"};
const char* const kSetC[10] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};

// EAN-13: the sets of digits 2 to 7 by the leading digit (A odd, B even).
const char* const kEan13Parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                      "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// UPC-E, number system 0: the sets of the six data digits by the check digit.
const char* const kUpcEParity[10] = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                     "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
// Two-digit add-on: the sets by the value mod 4; five-digit add-on: by its check value.
const char* const kAddOn2Parity[4] = {"AA", "AB", "BA", "BB"};
const char* const kAddOn5Parity[10] = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                       "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};

constexpr const char* kNormalGuard = "111";
constexpr const char* kCentreGuard = "11111";
constexpr const char* kUpcEEndGuard = "111111";
constexpr const char* kAddOnStart = "112";
constexpr const char* kAddOnDelineator = "11";
// Between the symbol and its add-on: 10 modules of space (a bar of no width keeps the alternation).
constexpr const char* kAddOnGap = "505";

// True for an empty string, so callers also check the length.
bool AllDigits(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Callers validate with AllDigits first, because the result is used directly as a table index.
int DigitAt(const QString& s, qsizetype i) {
    return s.at(i).unicode() - u'0';
}

void AppendDigit(QString& out, int digit, QChar set) {
    // Any set letter other than 'A' or 'B' selects set C.
    const char* const* table = set == u'A' ? kSetA : set == u'B' ? kSetB : kSetC;
    out += QLatin1StringView(table[digit]);
}

QString CheckChar(int digit) {
    return QString(QChar(u'0' + digit));
}

} // namespace

// ---------------------------------------------------------------------------------------- family

int TEanUpcImpl::WeightedCheck(const QString& digits, int first, int second) {
    // first weights the even indices counted from the left and second the odd ones. EAN-13 passes
    // (1, 3): "400638133393" gives 20·1 + 23·3 = 89, so the check digit is (10 − 9) % 10 = 1.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += DigitAt(digits, i) * (i % 2 == 0 ? first : second);
    return (10 - sum % 10) % 10;
}

QString TEanUpcImpl::EncodeAddOn(const QString& addOn) {
    if (!AllDigits(addOn) || (addOn.size() != 2 && addOn.size() != 5)) return {};
    const char* parity;
    if (addOn.size() == 2) {
        // Example "34": 34 % 4 = 2, which selects "BA".
        parity = kAddOn2Parity[(DigitAt(addOn, 0) * 10 + DigitAt(addOn, 1)) % 4];
    } else {
        // Positions 0, 2 and 4 are weighted 3 and positions 1 and 3 are weighted 9. Example
        // "52495": 3·14 + 9·11 = 141, which gives 1 and selects "BABAA".
        const int check = (3 * (DigitAt(addOn, 0) + DigitAt(addOn, 2) + DigitAt(addOn, 4)) +
                           9 * (DigitAt(addOn, 1) + DigitAt(addOn, 3))) %
                          10;
        parity = kAddOn5Parity[check];
    }
    // The start comes first, then each digit, with the two-element delineator before every digit
    // but the first.
    QString out = QLatin1StringView(kAddOnStart);
    for (qsizetype i = 0; i < addOn.size(); ++i) {
        if (i > 0) out += QLatin1StringView(kAddOnDelineator);
        AppendDigit(out, DigitAt(addOn, i), QChar(parity[i]));
    }
    return out;
}

void TEanUpcImpl::SetText(const QString& text) {
    TCustomQDBarcodeImpl::SetText(text);
    // An empty text passes AllDigits, so LengthAccepted alone decides whether it is valid.
    valid_ = AllDigits(text_) && LengthAccepted(text_);
}

void TEanUpcImpl::SetAddOn(const QString& text) {
    TCustomQDBarcodeImpl::SetAddOn(text);
    // The add-on counts only with exactly 2 or 5 digits. Otherwise SymbolPattern and LayOut leave
    // it out.
    addOnValid_ = AllDigits(text) && (text.size() == 2 || text.size() == 5);
}

// The family default yields no pattern; each shown symbology overrides it.
QString TEanUpcImpl::Encode(const QString&) {
    return {};
}

QString TEanUpcImpl::HumanText() const {
    return text_;
}

QString TEanUpcImpl::SymbolPattern() {
    // Invalid or too short text gives an empty pattern.
    if (!Drawable()) return {};
    QString pattern = Encode(HumanText());
    // An add-on is appended only to a non-empty symbol pattern.
    if (!pattern.isEmpty() && addOnValid_) pattern += QLatin1StringView(kAddOnGap) + EncodeAddOn(addOn_);
    return pattern;
}

void TEanUpcImpl::FilterKey(QChar& key, bool ctrlHeld) {
    // Control characters and Ctrl combinations pass unchanged. Every other non-digit key becomes
    // the null character.
    if (ctrlHeld || key.unicode() < 32 || (key >= u'0' && key <= u'9')) return;
    key = QChar(0);
}

bool TEanUpcImpl::Drawable() const {
    // UPC-E overrides this and relies on valid_ alone.
    return valid_ && text_.size() >= Layout().baseLength;
}

void TEanUpcImpl::Draw(TScaleCanvas& canvas) {
    LayOut(canvas, true);
}

TRect TEanUpcImpl::GetBounds(TScaleCanvas& canvas) {
    LayOut(canvas, false);
    return LayoutBounds();
}

void TEanUpcImpl::DrawLeadingDigit(TScaleCanvas& canvas, const QChar& digit, double left, double y, double unit) const {
    const QString s(digit);
    // The leading digit is right-aligned 0.3 left of the first bar, which starts kQuietZone
    // modules to the right of left.
    TextAtMM(canvas, left + kQuietZone * unit - canvas.TextWidth(s) - 0.3, y, s);
}

void TEanUpcImpl::LayOut(TScaleCanvas& canvas, bool paint) {
    PrepareLayout();
    // An empty text only sets the figure outline and paints nothing, not even the placeholder.
    if (text_.isEmpty()) {
        SetFigureOutline(canvas);
        return;
    }
    const TLayout& lay = Layout();
    // If the text is not drawable, human is empty, so Encode returns empty and the invalid-code
    // placeholder is painted instead of bars.
    const QString human = Drawable() ? HumanText() : QString();
    QString pattern = Encode(human);
    if (pattern.isEmpty()) {
        SetFigureOutline(canvas);
        if (paint) DrawPlaceholder(canvas, InvalidCodeText());
        return;
    }
    const bool withAddOn = addOnValid_;
    // The add-on follows kAddOnGap. Its validity was settled by SetAddOn, independently of the
    // main text.
    if (withAddOn) pattern += QLatin1StringView(kAddOnGap) + EncodeAddOn(addOn_);
    const int sum = PatternSum(pattern);
    // The unit is computed from the full module count, add-on and both quiet zones included,
    // within kMinModule and kMaxModule at the canvas resolution.
    const TUnit unit = ComputeUnit(sum + 2 * kQuietZone, kMinModule, kMaxModule, LayoutDpi(canvas));
    const double u = unit.Unit;

    // The text height of the human-readable digits; guard bars reach half of it further down, and
    // the add-on's bars start its full height lower to make room for the add-on digits above them.
    double textHeight = 0, extension = 0, drop = 0;
    if (showText_) {
        // a is subtracted together with fitReduction, so when an add-on is present the digits are
        // fitted into a narrower width.
        const int a = !withAddOn ? 0 : addOn_.size() == 2 ? 30 : 56;
        // Modules × dots per module / dpi gives inches, and × 25.4 turns them into millimetres.
        const double maxWidth = unit.Dots * double(sum - lay.fitReduction - a) * 25.4 / unit.Dpi;
        FitText(canvas, human, maxWidth, 12, paint, textHeight);
        extension = textHeight / 2;
        drop = textHeight;
    } else if (lay.dropWithoutText && withAddOn) {
        // Without a text to fit, the add-on drops by the height of 12-point digits.
        FitText(canvas, QStringLiteral("88"), 1e9, 12, false, drop);
    }

    // Symbol height is aecocFactor (or 30) unit widths, plus a margin of 1 at top and bottom; this
    // matches y0 = top + 1 and barHeight = s − 2 − textHeight.
    double s = u * (AECOC ? lay.aecocFactor : 30.0) + 2;
    if (showText_) s += textHeight + 0.1;
    // AECOC keeps its computed height. Other symbols never fall below Height.
    if (!AECOC) s = std::max(s, double(Height));
    const double top = double(CenterY) - s / 2;
    const double left = double(CenterX) - unit.SymbolWidth / 2;
    const double barHeight = s - 2 - (showText_ ? textHeight : 0);
    const double y0 = top + 1;
    SetOutlineRect(canvas, left, top, left + unit.SymbolWidth, top + s);
    if (!paint) return;

    PaintBackground(canvas, left, top, left + unit.SymbolWidth, top + s);
    // The left quiet zone is a white element of bar height. The pattern starts at its right edge
    // with a bar, hence black = true.
    AddElement(false, left, y0, left + kQuietZone * u, y0 + barHeight);
    double x = left + kQuietZone * u;
    bool black = true;
    double e = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Elements are numbered from 1, as Extended and addOnDropFrom count them. For EAN-13 the
        // centre guard is 28 to 32 because 3 guard elements and 6 × 4 digit elements come first.
        const int element = int(i) + 1;
        const int w = DigitAt(pattern, i);
        e = showText_ && Extended(element, sum) ? extension : 0;
        // Elements past addOnDropFrom start lower by drop, which leaves room for the add-on digits
        // above them.
        const double f = element > lay.addOnDropFrom && (showText_ || lay.dropWithoutText) ? drop : 0;
        // Zero-width elements, such as the 0 in kAddOnGap, are not drawn but still switch colour,
        // so bars and spaces keep alternating.
        if (w > 0) AddElement(black, x, y0 + f, x + w * u, y0 + barHeight + e);
        x += w * u;
        black = !black;
    }
    // The right quiet zone reaches as low as the last element did, using the e left over from the
    // loop.
    AddElement(false, x, y0, x + kQuietZone * u, y0 + barHeight + e);
    PaintElements(canvas);
    canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});

    if (showText_) {
        BeginText(canvas);
        // The digits sit 0.1 below the bars, which end at top + 1 + barHeight.
        DrawText(canvas, human, left, top + 1.1 + barHeight, u);
        // The add-on digits go near the top, above the lowered add-on bars.
        if (withAddOn)
            TextCenteredMM(canvas, left + (addOn_.size() == 2 ? lay.addOnCentre2 : lay.addOnCentre5) * u, top + 0.8,
                           addOn_);
        EndText(canvas);
    }
    canvas.SetPen(TPen{});
}

// ---------------------------------------------------------------------------------------- EAN-13

QString TQDBarcodeImplCodeEAN13::CheckDigit(const QString& text) {
    if (text.size() != 12 || !AllDigits(text)) return {};
    return CheckChar(WeightedCheck(text, 1, 3));
}

bool TQDBarcodeImplCodeEAN13::LengthAccepted(const QString& text) const {
    if (text.size() == 12) return true;
    // A full code must carry its own check digit; a wrong one would print a symbol that never scans.
    return text.size() == 13 && WeightedCheck(text.left(12), 1, 3) == DigitAt(text, 12);
}

QString TQDBarcodeImplCodeEAN13::HumanText() const {
    // Twelve digits get their check digit appended. A thirteen-digit text already carries a
    // verified one and is returned as it is.
    if (text_.size() == 12 && AllDigits(text_)) return text_ + CheckChar(WeightedCheck(text_, 1, 3));
    return text_;
}

QString TQDBarcodeImplCodeEAN13::Encode(const QString& text) {
    if (text.size() != 13 || !AllDigits(text)) return {};
    // The leading digit has no bars of its own; it selects the A/B sets of digits 2 to 7. For
    // example, a leading 4 selects "ABAABB".
    const char* parity = kEan13Parity[DigitAt(text, 0)];
    QString out;
    // 59 elements: 3 + 6 × 4 + 5 + 6 × 4 + 3.
    out.reserve(59);
    out += QLatin1StringView(kNormalGuard);
    for (int i = 1; i <= 6; ++i)
        AppendDigit(out, DigitAt(text, i), QChar(parity[i - 1]));
    out += QLatin1StringView(kCentreGuard);
    for (int i = 7; i <= 12; ++i)
        AppendDigit(out, DigitAt(text, i), u'C');
    out += QLatin1StringView(kNormalGuard);
    return out;
}

const TEanUpcImpl::TLayout& TQDBarcodeImplCodeEAN13::Layout() const {
    static const TLayout layout{12, 79.58, 15, 60, false, 125, 138};
    return layout;
}

bool TQDBarcodeImplCodeEAN13::Extended(int i, int) const {
    // Guard elements, counted from 1: the start guard up to 4, the centre guard 28 to 32, and the
    // end guard from 56 on.
    return i <= 4 || (i >= 28 && i <= 32) || i >= 56;
}

void TQDBarcodeImplCodeEAN13::DrawText(TScaleCanvas& canvas, const QString& human, double left, double y,
                                       double unit) const {
    DrawLeadingDigit(canvas, human.at(0), left, y, unit);
    TextCenteredMM(canvas, left + 34.5 * unit, y, human.mid(1, 6));
    TextCenteredMM(canvas, left + 80.5 * unit, y, human.mid(7, 6));
}

// ---------------------------------------------------------------------------------------- EAN-8

QString TQDBarcodeImplCodeEAN8::CheckDigit(const QString& text) {
    if (text.size() != 7 || !AllDigits(text)) return {};
    // EAN-8 weights 3, 1 from the left. "9638507" gives 3·(9+3+5+7) + (6+8+0) = 86, so the check
    // digit is 4.
    return CheckChar(WeightedCheck(text, 3, 1));
}

bool TQDBarcodeImplCodeEAN8::LengthAccepted(const QString& text) const {
    if (text.size() == 7) return true;
    return text.size() == 8 && WeightedCheck(text.left(7), 3, 1) == DigitAt(text, 7);
}

QString TQDBarcodeImplCodeEAN8::HumanText() const {
    if (text_.size() == 7 && AllDigits(text_)) return text_ + CheckChar(WeightedCheck(text_, 3, 1));
    return text_;
}

QString TQDBarcodeImplCodeEAN8::Encode(const QString& text) {
    if (text.size() != 8 || !AllDigits(text)) return {};
    QString out;
    // 43 elements: 3 + 4 × 4 + 5 + 4 × 4 + 3.
    out.reserve(43);
    out += QLatin1StringView(kNormalGuard);
    for (int i = 0; i < 4; ++i)
        AppendDigit(out, DigitAt(text, i), u'A');
    out += QLatin1StringView(kCentreGuard);
    for (int i = 4; i < 8; ++i)
        AppendDigit(out, DigitAt(text, i), u'C');
    out += QLatin1StringView(kNormalGuard);
    return out;
}

const TEanUpcImpl::TLayout& TQDBarcodeImplCodeEAN8::Layout() const {
    static const TLayout layout{7, 64.58, 15, 44, false, 98, 111};
    return layout;
}

bool TQDBarcodeImplCodeEAN8::Extended(int i, int) const {
    // The centre guard follows 3 + 16 elements (20 to 24), and the end guard starts at 41.
    return i <= 4 || (i >= 20 && i <= 24) || i >= 41;
}

void TQDBarcodeImplCodeEAN8::DrawText(TScaleCanvas& canvas, const QString& human, double left, double y,
                                      double unit) const {
    TextCenteredMM(canvas, left + 27.5 * unit, y, human.mid(0, 4));
    TextCenteredMM(canvas, left + 60.5 * unit, y, human.mid(4, 4));
}

// ---------------------------------------------------------------------------------------- UPC-A

QString TNXBarcodeImplCodeUPC_A::CheckDigit(const QString& text) {
    if (text.size() != 11 || !AllDigits(text)) return {};
    return CheckChar(WeightedCheck(text, 3, 1));
}

bool TNXBarcodeImplCodeUPC_A::LengthAccepted(const QString& text) const {
    if (text.size() == 11) return true;
    // Twelve digits are taken as a full code when the last is the right check digit.
    return text.size() == 12 && WeightedCheck(text.left(11), 3, 1) == DigitAt(text, 11);
}

QString TNXBarcodeImplCodeUPC_A::HumanText() const {
    if (text_.size() == 11 && AllDigits(text_)) return text_ + CheckChar(WeightedCheck(text_, 3, 1));
    return text_;
}

QString TNXBarcodeImplCodeUPC_A::Encode(const QString& text) {
    // All twelve digits are encoded directly, set A on the left and set C on the right, with no
    // leading-digit parity.
    if (text.size() != 12 || !AllDigits(text)) return {};
    QString out;
    out.reserve(59);
    out += QLatin1StringView(kNormalGuard);
    for (int i = 0; i < 6; ++i)
        AppendDigit(out, DigitAt(text, i), u'A');
    out += QLatin1StringView(kCentreGuard);
    for (int i = 6; i < 12; ++i)
        AppendDigit(out, DigitAt(text, i), u'C');
    out += QLatin1StringView(kNormalGuard);
    return out;
}

const TEanUpcImpl::TLayout& TNXBarcodeImplCodeUPC_A::Layout() const {
    static const TLayout layout{11, 79.58, 13, 60, false, 125, 138};
    return layout;
}

bool TNXBarcodeImplCodeUPC_A::Extended(int i, int) const {
    // Start guard and the number-system digit, centre guard, the check digit and the end guard.
    return i <= 8 || (i >= 28 && i <= 32) || (i >= 53 && i <= 59);
}

void TNXBarcodeImplCodeUPC_A::DrawText(TScaleCanvas& canvas, const QString& human, double left, double y,
                                       double unit) const {
    DrawLeadingDigit(canvas, human.at(0), left, y, unit);
    TextCenteredMM(canvas, left + 37.5 * unit, y, human.mid(1, 5));
    TextCenteredMM(canvas, left + 78.5 * unit, y, human.mid(6, 5));
    // The check digit, human[11], is printed by itself further to the right.
    TextCenteredMM(canvas, left + 107.5 * unit, y, human.mid(11, 1));
}

// ---------------------------------------------------------------------------------------- UPC-E

QString TNXBarcodeImplCodeUPC_E::ExpandToUpcA(const QString& text) {
    // Only number system 0 expands; the leading "0" of the UPC-A result is that number system.
    if (text.size() != 7 || !AllDigits(text) || text.at(0) != u'0') return {};
    const QString d = text.mid(1); // d1..d6 at 0..5
    const int last = DigitAt(d, 5);
    // The last data digit decides where the zeros go, and every case yields 11 digits. Example
    // "0123456" (last digit 6, default case): "0" + "12345" + "0000" + "6" = "01234500006".
    switch (last) {
    case 0:
    case 1:
    case 2:
        return QStringLiteral("0") + d.mid(0, 2) + d.at(5) + QStringLiteral("0000") + d.mid(2, 3);
    case 3:
        // Example "0123453": "0" + "123" + "00000" + "45" = "01230000045".
        return QStringLiteral("0") + d.mid(0, 3) + QStringLiteral("00000") + d.mid(3, 2);
    case 4:
        return QStringLiteral("0") + d.mid(0, 4) + QStringLiteral("00000") + d.mid(4, 1);
    default:
        return QStringLiteral("0") + d.mid(0, 5) + QStringLiteral("0000") + d.at(5);
    }
}

bool TNXBarcodeImplCodeUPC_E::ForbiddenCompression(const QString& text) {
    if (text.size() != 7 || !AllDigits(text)) return false;
    const int last = DigitAt(text, 6);
    // Indices count the leading number system, so index 3 is the third data digit. Example
    // "0120003": the last digit is 3 and 0 ≤ 2, so it is rejected.
    if (last == 3) return DigitAt(text, 3) <= 2;
    if (last == 4) return DigitAt(text, 4) == 0;
    if (last >= 5) return DigitAt(text, 5) == 0;
    return false;
}

void TNXBarcodeImplCodeUPC_E::SetText(const QString& text) {
    // Six digits get the implied number system 0, so a valid stored text has seven digits.
    TEanUpcImpl::SetText(text.size() == 6 && AllDigits(text) ? QStringLiteral("0") + text : text);
}

QString TNXBarcodeImplCodeUPC_E::CheckDigit(const QString& text) {
    // This pads like SetText, so a six-digit text gets a check digit too.
    const QString full = text.size() == 6 ? QStringLiteral("0") + text : text;
    const QString upcA = ExpandToUpcA(full);
    if (upcA.isEmpty()) return {};
    return CheckChar(WeightedCheck(upcA, 3, 1));
}

bool TNXBarcodeImplCodeUPC_E::LengthAccepted(const QString& text) const {
    // Only number system 0, and only the compressions the standard allows, give a symbol.
    return text.size() == 7 && text.at(0) == u'0' && !ForbiddenCompression(text);
}

bool TNXBarcodeImplCodeUPC_E::Drawable() const {
    // Validity alone is enough here, since LengthAccepted already requires seven digits.
    return valid_;
}

QString TNXBarcodeImplCodeUPC_E::HumanText() const {
    const QString upcA = ExpandToUpcA(text_);
    if (upcA.isEmpty()) return text_;
    // The check digit is computed over the expanded UPC-A digits, not over the seven given.
    return text_ + CheckChar(WeightedCheck(upcA, 3, 1));
}

QString TNXBarcodeImplCodeUPC_E::Encode(const QString& text) {
    if (text.size() != 8 || !AllDigits(text) || text.at(0) != u'0') return {};
    // The check digit at index 7 is not encoded as a digit; it selects the A/B sets of the six
    // data digits.
    const char* parity = kUpcEParity[DigitAt(text, 7)];
    QString out;
    // 33 elements: 3 + 6 × 4 + 6.
    out.reserve(33);
    out += QLatin1StringView(kNormalGuard);
    for (int i = 1; i <= 6; ++i)
        AppendDigit(out, DigitAt(text, i), QChar(parity[i - 1]));
    out += QLatin1StringView(kUpcEEndGuard);
    return out;
}

const TEanUpcImpl::TLayout& TNXBarcodeImplCodeUPC_E::Layout() const {
    static const TLayout layout{6, 64.58, 9, 33, true, 81, 94};
    return layout;
}

bool TNXBarcodeImplCodeUPC_E::Extended(int i, int) const {
    // The start guard, and the six-element end guard after 3 + 24 elements (28 to 33).
    return i <= 4 || (i >= 28 && i <= 33);
}

void TNXBarcodeImplCodeUPC_E::DrawText(TScaleCanvas& canvas, const QString& human, double left, double y,
                                       double unit) const {
    DrawLeadingDigit(canvas, human.at(0), left, y, unit);
    TextCenteredMM(canvas, left + 34.5 * unit, y, human.mid(1, 6));
    // human[7] is the check digit, printed to the right.
    TextCenteredMM(canvas, left + 63.5 * unit, y, human.mid(7, 1));
}
