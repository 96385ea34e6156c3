/*
 * Encodes Codabar in two layers. The codabar namespace maps each character to its table position,
 * checks the text, adds missing start and stop letters, computes the mod-16 check character and
 * joins each character's seven element widths into a width pattern. The class hooks these into
 * TLinearBarcodeImpl: it stores uppercased text, completes start and stop letters where needed and
 * strips them from the printed text. Value lookups are case-sensitive, so the class uppercases
 * text before calling the namespace functions.
 */
#include "Codabar.h"

namespace {

struct TCodabarChar {
    char ch;
    const char* widths; // bar, space, bar, space, bar, space, bar
};

// The character table of the AIM USS Codabar standard in value order, held as two widths:
// wide elements 5 units, narrow 2.
static const TCodabarChar kCodabarTable[20] = {
    {'0', "2222255"}, {'1', "2222552"}, {'2', "2225225"}, {'3', "5522222"}, {'4', "2252252"},
    {'5', "5222252"}, {'6', "2522225"}, {'7', "2522522"}, {'8', "2552222"}, {'9', "5225222"},
    {'-', "2225522"}, {'$', "2255222"}, {':', "5222525"}, {'/', "5252225"}, {'.', "5252522"},
    {'+', "2252525"}, {'A', "2255252"}, {'B', "2525225"}, {'C', "2225255"}, {'D', "2225552"},
};

// Table positions 16 to 19 hold the letters A to D, so any value from 16 up is a start or stop
// letter.
constexpr int kFirstStartStop = 16;
constexpr int kCodabarModulus = 16;

} // namespace

namespace codabar {

int Value(QChar c) {
    // A linear search over the 20 entries, so a lowercase letter gives -1.
    for (int i = 0; i < 20; ++i)
        if (c == QLatin1Char(kCodabarTable[i].ch)) return i;
    return -1;
}

bool IsStartStop(QChar c) {
    return Value(c) >= kFirstStartStop;
}

bool IsValidText(const QString& text) {
    if (text.isEmpty()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int v = Value(text[i]);
        if (v < 0) return false;
        // A start or stop letter may appear only at the first or last position. A single "A"
        // passes, because index 0 is allowed.
        if (v >= kFirstStartStop && i != 0 && i != text.size() - 1) return false;
    }
    return true;
}

QString CompleteStartStop(const QString& text) {
    QString result = text;
    // Examples: "123" becomes "A123A", "B12" becomes "B12A", and an empty text or "A" becomes
    // "AA".
    if (result.isEmpty() || !IsStartStop(result.front())) result.prepend(QLatin1Char('A'));
    if (result.size() < 2 || !IsStartStop(result.back())) result.append(QLatin1Char('A'));
    return result;
}

QChar CheckChar(const QString& text) {
    int sum = 0;
    for (QChar c : text) {
        const int v = Value(c);
        if (v < 0) return QChar();
        sum += v;
    }
    // The values are summed and the distance to the next multiple of 16 picks the entry. Example:
    // "A12A" sums to 16+1+2+16 = 35, 35 mod 16 = 3, and 16-3 = 13 gives "/". A sum already
    // divisible by 16 gives entry 0.
    return QLatin1Char(kCodabarTable[(kCodabarModulus - sum % kCodabarModulus) % kCodabarModulus].ch);
}

QString Encode(const QString& text) {
    if (!IsValidText(text) || text.size() < 2 || !IsStartStop(text.front()) || !IsStartStop(text.back())) return {};
    const QChar check = CheckChar(text);
    QString full = text;
    // The check character goes before the stop letter, so "A12A" is encoded as "A12/A".
    full.insert(full.size() - 1, check);
    QString pattern;
    pattern.reserve(full.size() * 8);
    for (qsizetype i = 0; i < full.size(); ++i) {
        // A width-2 space goes between consecutive characters. Each character adds 7 widths plus
        // that gap, which is what the reserve of 8 per character covers.
        if (i > 0) pattern += QLatin1Char('2');
        pattern += QLatin1String(kCodabarTable[Value(full[i])].widths);
    }
    return pattern;
}

} // namespace codabar

// ---------------------------------------------------------------------------------------- the class

namespace {

const TLinearBarcodeImpl::TLinearLayout kCodabarLayout{0.15, 0.5, 20, TLinearBarcodeImpl::THeightRule::Figure, 0};

} // namespace

QString TNXBarcodeImplCodeCodabar::CheckDigit(const QString& text) {
    // Uppercased first because Value compares case-sensitively. Any character not in the table
    // gives an empty check digit.
    const QChar check = codabar::CheckChar(text.toUpper());
    return check.isNull() ? QString() : QString(check);
}

void TNXBarcodeImplCodeCodabar::SetText(const QString& text) {
    const QString upper = text.toUpper();
    valid_ = codabar::IsValidText(upper);
    // Only a valid text gets its missing start and stop letters. An invalid one is kept uppercased
    // as typed.
    text_ = valid_ ? codabar::CompleteStartStop(upper) : upper;
}

QString TNXBarcodeImplCodeCodabar::Encode(const QString& text) {
    return codabar::Encode(codabar::CompleteStartStop(text));
}

void TNXBarcodeImplCodeCodabar::FilterKey(QChar& key, bool ctrlHeld) {
    Filter(key, ctrlHeld, true,
           [](QChar k) { return k == u'$' || k == u'+' || (k >= u'-' && k <= u':') || (k >= u'A' && k <= u'D'); });
}

QString TNXBarcodeImplCodeCodabar::HumanText() const {
    return valid_ ? codabar::CompleteStartStop(text_) : text_;
}

QString TNXBarcodeImplCodeCodabar::PrintedText() const {
    const QString human = HumanText();
    // The first and last characters, the start and stop letters, are dropped. Texts shorter than 2
    // give an empty string.
    return human.size() >= 2 ? human.mid(1, human.size() - 2) : QString();
}

const TLinearBarcodeImpl::TLinearLayout& TNXBarcodeImplCodeCodabar::LinearLayout() const {
    return kCodabarLayout;
}
