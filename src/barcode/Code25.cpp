/*
 * Turns digit strings into element-width patterns for Code 2 of 5 Standard and Interleaved, and
 * gives the two barcode classes their check digit, validation, key filter, printed text and shared
 * layout. Both encoders use one five-element entry of kDigitTable per digit. Standard puts all
 * five elements of a digit into bars, each followed by a narrow space. Interleaved takes digits in
 * pairs: the first digit sets the bar widths and the second the space widths. SetText only
 * validates; HumanText appends the check digit when calcCheckDigit_ is set, and Encode works on
 * whatever text it is handed.
 */
#include "Code25.h"

#include <QList>

namespace {

// The five elements of each digit, wide (5) or narrow (2), after ISO/IEC 16390 (digit 0 = NNWWN).
static const char* const kDigitTable[10] = {
    "22552", "52225", "25225", "55222", "22525", "52522", "25522", "22255", "52252", "25252",
};

// Standard 2 of 5 carries every element in the bars, each bar followed by a narrow space.
static const char kStandardStart[] = "525222";
static const char kStandardStop[] = "52225";
// Interleaved: start narrow bar, narrow space, narrow bar, narrow space; stop wide bar, narrow space, narrow bar.
static const char kInterleavedStart[] = "2222";
static const char kInterleavedStop[] = "522";

// Precondition: c is '0' to '9'. The result is used directly as a kDigitTable index and in the
// check-digit sum.
int digitOf(QChar c) {
    return c.unicode() - '0';
}

} // namespace

namespace code25 {

bool IsDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QChar Mod10CheckDigit(const QString& digits) {
    int sum = 0;
    // Weights alternate 3, 1 starting at the rightmost digit, because 4 − 3 = 1 and 4 − 1 = 3.
    // Example "123": 3·3 + 2·1 + 1·3 = 14, so the check digit is (10 − 4) % 10 = 6.
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += weight * digitOf(digits[i]);
        weight = 4 - weight;
    }
    // The outer % 10 turns a sum that is already a multiple of 10 into '0' rather than 10.
    return QChar('0' + (10 - sum % 10) % 10);
}

QString InterleavedHumanText(const QString& text, bool withCheckDigit) {
    if (withCheckDigit) {
        // The leading zero makes text plus check digit even in length. It adds nothing to the
        // weighted sum, so the check digit is taken from text alone. Example "12": 2·3 + 1·1 = 7,
        // check 3, giving "0123".
        QString human = text.size() % 2 == 0 ? QStringLiteral("0") + text : text;
        return human + Mod10CheckDigit(text);
    }
    return text.size() % 2 == 1 ? QStringLiteral("0") + text : text;
}

QString EncodeStandard(const QString& digits) {
    if (!IsDigits(digits)) return {};
    QString pattern = QLatin1String(kStandardStart);
    // Capacity: 6 start elements, 10 per digit (five bars, each with its space) and 5 stop
    // elements.
    pattern.reserve(6 + digits.size() * 10 + 5);
    for (QChar c : digits) {
        for (const char* e = kDigitTable[digitOf(c)]; *e; ++e) {
            pattern += QLatin1Char(*e);
            // Because every bar gets a narrow space after it, the pattern keeps alternating bar
            // and space, and the stop begins with a bar.
            pattern += QLatin1Char('2');
        }
    }
    pattern += QLatin1String(kStandardStop);
    return pattern;
}

QString EncodeInterleaved(const QString& digits) {
    // Odd lengths must be padded first, for example by InterleavedHumanText.
    if (!IsDigits(digits) || digits.size() % 2 != 0) return {};
    QString pattern = QLatin1String(kInterleavedStart);
    pattern.reserve(4 + digits.size() * 5 + 3);
    // Each pair gives ten elements, bar and space widths interleaved. Example "12": bars "52225"
    // and spaces "25225" give "5225222255".
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        const char* bars = kDigitTable[digitOf(digits[i])];
        const char* spaces = kDigitTable[digitOf(digits[i + 1])];
        for (int e = 0; e < 5; ++e) {
            pattern += QLatin1Char(bars[e]);
            pattern += QLatin1Char(spaces[e]);
        }
    }
    pattern += QLatin1String(kInterleavedStop);
    return pattern;
}

} // namespace code25

// ------------------------------------------------------------------------------ Code 2 of 5 Standard

namespace {

const TLinearBarcodeImpl::TLinearLayout kCode25Layout{0.1875, 0.35, 20, TLinearBarcodeImpl::THeightRule::Symbol, 0.5};

bool isDigitKey(QChar key) {
    return key >= u'0' && key <= u'9';
}

} // namespace

QString TQDBarcodeImplCode25Standard::CheckDigit(const QString& text) {
    return code25::IsDigits(text) ? QString(code25::Mod10CheckDigit(text)) : QString();
}

void TQDBarcodeImplCode25Standard::SetText(const QString& text) {
    text_ = text;
    valid_ = code25::IsDigits(text);
}

QString TQDBarcodeImplCode25Standard::Encode(const QString& text) {
    return code25::EncodeStandard(text);
}

void TQDBarcodeImplCode25Standard::FilterKey(QChar& key, bool ctrlHeld) {
    Filter(key, ctrlHeld, false, isDigitKey);
}

QString TQDBarcodeImplCode25Standard::HumanText() const {
    // Non-digit text is returned unchanged, without a check digit.
    if (calcCheckDigit_ && code25::IsDigits(text_)) return text_ + code25::Mod10CheckDigit(text_);
    return text_;
}

const TLinearBarcodeImpl::TLinearLayout& TQDBarcodeImplCode25Standard::LinearLayout() const {
    return kCode25Layout;
}

// --------------------------------------------------------------------------- Code 2 of 5 Interleaved

QString TQDBarcodeImplCode25Interleaved::CheckDigit(const QString& text) {
    return code25::IsDigits(text) ? QString(code25::Mod10CheckDigit(text)) : QString();
}

void TQDBarcodeImplCode25Interleaved::SetText(const QString& text) {
    text_ = text;
    valid_ = code25::IsDigits(text);
}

QString TQDBarcodeImplCode25Interleaved::Encode(const QString& text) {
    return code25::EncodeInterleaved(text);
}

void TQDBarcodeImplCode25Interleaved::FilterKey(QChar& key, bool ctrlHeld) {
    Filter(key, ctrlHeld, false, isDigitKey);
}

QString TQDBarcodeImplCode25Interleaved::HumanText() const {
    // Invalid text is shown unpadded. Valid text always comes back with an even length.
    if (!code25::IsDigits(text_)) return text_;
    return code25::InterleavedHumanText(text_, calcCheckDigit_);
}

const TLinearBarcodeImpl::TLinearLayout& TQDBarcodeImplCode25Interleaved::LinearLayout() const {
    return kCode25Layout;
}
