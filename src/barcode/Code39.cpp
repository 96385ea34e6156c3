/*
 * Encodes Code 39 text into element widths and supplies the Code 39 barcode class with validation,
 * the mod-43 check character, a key filter and the printed text. A character's value is its index
 * in kCode39Table. That value drives both the check-character sum and the lookup of the nine
 * widths. SetText upper-cases before validating, while Encode takes the text as given, so
 * lower-case letters make Encode return an empty pattern.
 */
#include "Code39.h"

namespace {

struct TCode39Char {
    char ch;
    const char* widths; // bar, space, bar ... bar: nine elements, three of them wide
};

// The character table of ISO/IEC 16388 in value order; wide elements 5 units, narrow 2.
static const TCode39Char kCode39Table[44] = {
    {'0', "222552522"}, {'1', "522522225"}, {'2', "225522225"}, {'3', "525522222"}, {'4', "222552225"},
    {'5', "522552222"}, {'6', "225552222"}, {'7', "222522525"}, {'8', "522522522"}, {'9', "225522522"},
    {'A', "522225225"}, {'B', "225225225"}, {'C', "525225222"}, {'D', "222255225"}, {'E', "522255222"},
    {'F', "225255222"}, {'G', "222225525"}, {'H', "522225522"}, {'I', "225225522"}, {'J', "222255522"},
    {'K', "522222255"}, {'L', "225222255"}, {'M', "525222252"}, {'N', "222252255"}, {'O', "522252252"},
    {'P', "225252252"}, {'Q', "222222555"}, {'R', "522222552"}, {'S', "225222552"}, {'T', "222252552"},
    {'U', "552222225"}, {'V', "255222225"}, {'W', "555222222"}, {'X', "252252225"}, {'Y', "552252222"},
    {'Z', "255252222"}, {'-', "252222525"}, {'.', "552222522"}, {' ', "255222522"}, {'$', "252525222"},
    {'/', "252522252"}, {'+', "252225252"}, {'%', "222525252"}, {'*', "252252522"},
};

// '*' sits at index 43 and serves as start and stop character. It is excluded from data and from
// the check sum.
constexpr int kStar = 43;
constexpr int kCode39Modulus = 43;

} // namespace

namespace code39 {

// A linear search over all 44 entries. The comparison is exact, so lower-case letters give -1.
int Value(QChar c) {
    for (int i = 0; i < 44; ++i)
        if (c == QLatin1Char(kCode39Table[i].ch)) return i;
    return -1;
}

bool IsValidText(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        const int v = Value(c);
        if (v < 0 || v == kStar) return false;
    }
    return true;
}

QChar CheckChar(const QString& text) {
    int sum = 0;
    for (QChar c : text) {
        const int v = Value(c);
        if (v < 0 || v == kStar) return QChar();
        sum += v;
    }
    // Example "A1": 10 + 1 = 11, and 11 % 43 = 11 gives 'B'.
    return QLatin1Char(kCode39Table[sum % kCode39Modulus].ch);
}

QString Encode(const QString& text) {
    if (!IsValidText(text)) return {};
    QString pattern;
    // Ten elements per character (nine plus one gap), counting both asterisks. The final gap is
    // never written.
    pattern.reserve((text.size() + 2) * 10);
    auto add = [&pattern](int value) {
        // The narrow gap goes before every character but the first, so the pattern begins and ends
        // with a bar.
        if (!pattern.isEmpty()) pattern += QLatin1Char('2');
        pattern += QLatin1String(kCode39Table[value].widths);
    };
    add(kStar);
    for (QChar c : text)
        add(Value(c));
    add(kStar);
    return pattern;
}

} // namespace code39

// ---------------------------------------------------------------------------------------- the class

namespace {

const TLinearBarcodeImpl::TLinearLayout kCode39Layout{0.15, 0.5, 20, TLinearBarcodeImpl::THeightRule::Figure, 0};

} // namespace

QString TNXBarcodeImplCode39::CheckDigit(const QString& text) {
    const QString upper = text.toUpper();
    return code39::IsValidText(upper) ? QString(code39::CheckChar(upper)) : QString();
}

void TNXBarcodeImplCode39::SetText(const QString& text) {
    text_ = text.toUpper();
    valid_ = code39::IsValidText(text_);
}

QString TNXBarcodeImplCode39::Encode(const QString& text) {
    return code39::Encode(text);
}

void TNXBarcodeImplCode39::FilterKey(QChar& key, bool ctrlHeld) {
    Filter(key, ctrlHeld, true, [](QChar k) {
        // The range '-' to '9' takes in '-', '.', '/' and the digits at once.
        return k == u' ' || k == u'$' || k == u'%' || k == u'+' || (k >= u'-' && k <= u'9') || (k >= u'A' && k <= u'Z');
    });
}

QString TNXBarcodeImplCode39::HumanText() const {
    // valid_ ensures that CheckChar never returns the null character here.
    if (calcCheckDigit_ && valid_) return text_ + code39::CheckChar(text_);
    return text_;
}

const TLinearBarcodeImpl::TLinearLayout& TNXBarcodeImplCode39::LinearLayout() const {
    return kCode39Layout;
}
