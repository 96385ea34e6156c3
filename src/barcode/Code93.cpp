/*
 * Encodes Code 93 into module widths and supplies its barcode class with validation, a key filter
 * and the printed text. Values are positions in kCode93Table. weightedSum folds them into the two
 * mod-47 check characters: C over the text, and K over the text followed by C. HumanText appends
 * both check characters to valid text. Encode places the widths of every character that has a
 * value, shift characters included, between the start and the stop-and-termination pattern.
 */
#include "Code93.h"

namespace {

struct TCode93Char {
    char ch;
    const char* widths; // bar, space, bar, space, bar, space in modules
};

// The character table of the AIM USS Code 93 standard in value order; the four shift
// characters (values 43 to 46) are keyed under "[", "]", "{" and "}".
static const TCode93Char kCode93Table[47] = {
    {'0', "131112"}, {'1', "111213"}, {'2', "111312"}, {'3', "111411"}, {'4', "121113"}, {'5', "121212"},
    {'6', "121311"}, {'7', "111114"}, {'8', "131211"}, {'9', "141111"}, {'A', "211113"}, {'B', "211212"},
    {'C', "211311"}, {'D', "221112"}, {'E', "221211"}, {'F', "231111"}, {'G', "112113"}, {'H', "112212"},
    {'I', "112311"}, {'J', "122112"}, {'K', "132111"}, {'L', "111123"}, {'M', "111222"}, {'N', "111321"},
    {'O', "121122"}, {'P', "131121"}, {'Q', "212112"}, {'R', "212211"}, {'S', "211122"}, {'T', "211221"},
    {'U', "221121"}, {'V', "222111"}, {'W', "112122"}, {'X', "112221"}, {'Y', "122121"}, {'Z', "123111"},
    {'-', "121131"}, {'.', "311112"}, {' ', "311211"}, {'$', "321111"}, {'/', "112131"}, {'+', "113121"},
    {'%', "211131"}, {'[', "121221"}, {']', "312111"}, {'{', "311121"}, {'}', "122211"},
};

static const char kStart[] = "111141";
static const char kStopAndTermination[] = "1111411";

// Values below 43 are data characters. Values 43 to 46 are the shift characters, which Encode
// accepts but IsValidText rejects.
constexpr int kDataCharacters = 43;
constexpr int kCode93Modulus = 47;

// Σ value × weight from the rightmost character, the weights running 1 .. maxWeight and again from 1.
int weightedSum(const QString& text, int maxWeight) {
    int sum = 0;
    int weight = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        sum += code93::Value(text[i]) * weight;
        // The weight wraps back to 1 after maxWeight. With 20, the 21st character from the right
        // gets weight 1 again.
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum;
}

} // namespace

namespace code93 {

int Value(QChar c) {
    for (int i = 0; i < 47; ++i)
        if (c == QLatin1Char(kCode93Table[i].ch)) return i;
    return -1;
}

bool IsValidText(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        const int v = Value(c);
        if (v < 0 || v >= kDataCharacters) return false;
    }
    return true;
}

QString CheckChars(const QString& text) {
    // This check comes first so that a -1 value never enters the weighted sums.
    for (QChar c : text)
        if (Value(c) < 0) return {};
    // Example "A": C = 10·1 % 47 = 10, which is 'A'. K is taken over "AA": 10·1 + 10·2 = 30, which
    // is 'U'. The result is "AU".
    const QChar c = QLatin1Char(kCode93Table[weightedSum(text, 20) % kCode93Modulus].ch);
    const QChar k = QLatin1Char(kCode93Table[weightedSum(text + c, 15) % kCode93Modulus].ch);
    return QString(c) + k;
}

QString Encode(const QString& text) {
    QString pattern = QLatin1String(kStart);
    // Six elements for the start and for each character, and seven for the stop with its
    // termination bar.
    pattern.reserve(6 * (text.size() + 1) + 7);
    for (QChar c : text) {
        const int v = Value(c);
        if (v < 0) return {};
        pattern += QLatin1String(kCode93Table[v].widths);
    }
    pattern += QLatin1String(kStopAndTermination);
    return pattern;
}

} // namespace code93

// ---------------------------------------------------------------------------------------- the class

namespace {

const TLinearBarcodeImpl::TLinearLayout kCode93Layout{0.3, 0.7, 10, TLinearBarcodeImpl::THeightRule::QuarterOfWidth, 0};

} // namespace

QString TQDBarcodeImplCode93::CheckDigit(const QString& text) {
    const QString upper = text.toUpper();
    return code93::IsValidText(upper) ? code93::CheckChars(upper) : QString();
}

void TQDBarcodeImplCode93::SetText(const QString& text) {
    text_ = text.toUpper();
    valid_ = code93::IsValidText(text_);
}

QString TQDBarcodeImplCode93::Encode(const QString& text) {
    return code93::Encode(text);
}

void TQDBarcodeImplCode93::FilterKey(QChar& key, bool ctrlHeld) {
    Filter(key, ctrlHeld, true, [](QChar k) {
        return k == u' ' || k == u'$' || k == u'%' || k == u'+' || (k >= u'-' && k <= u'9') || (k >= u'A' && k <= u'Z');
    });
}

QString TQDBarcodeImplCode93::HumanText() const {
    // The check characters are appended whether or not CalcCheckDigit is set, but only to valid
    // text.
    return valid_ ? text_ + code93::CheckChars(text_) : text_;
}

const TLinearBarcodeImpl::TLinearLayout& TQDBarcodeImplCode93::LinearLayout() const {
    return kCode93Layout;
}
