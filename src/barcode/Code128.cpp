/*
 * Encodes Code 128 and its FNC1-separated GS1 variant. code128::Values turns text segments into
 * code values. It picks start set B or C, switches to set C for long enough digit runs, puts FNC1
 * between segments and appends the weighted mod-103 check value. PatternOf then maps values to
 * element widths and closes with the stop pattern. ean128::Segments splits text with bracketed
 * application identifiers into FNC1-delimited segments, using the predefined-length table to
 * decide where FNC1 is needed. The classes connect these encoders to TLinearBarcodeImpl.
 */
#include "Code128.h"

namespace {

// The code values of ISO/IEC 15417 with their code set B characters, code set C digit pairs and
// module widths. Eight Latin-1 letters share a code set B value with an ASCII character.
static const TCode128 kCode128Table[106] = {
    {{u' ', 0}, "00", "212222"},
    {{u'!', 0}, "01", "222122"},
    {{u'"', 0}, "02", "222221"},
    {{u'#', 0}, "03", "121223"},
    {{u'$', 0}, "04", "121322"},
    {{u'%', 0}, "05", "131222"},
    {{u'&', 0}, "06", "122213"},
    {{u'\'', 0}, "07", "122312"},
    {{u'(', 0}, "08", "132212"},
    {{u')', 0}, "09", "221213"},
    {{u'*', 0}, "10", "221312"},
    {{u'+', 0}, "11", "231212"},
    {{u',', 0}, "12", "112232"},
    {{u'-', 0}, "13", "122132"},
    {{u'.', 0}, "14", "122231"},
    {{u'/', 0}, "15", "113222"},
    {{u'0', 0}, "16", "123122"},
    {{u'1', 0}, "17", "123221"},
    {{u'2', 0}, "18", "223211"},
    {{u'3', 0}, "19", "221132"},
    {{u'4', 0}, "20", "221231"},
    {{u'5', 0}, "21", "213212"},
    {{u'6', 0}, "22", "223112"},
    {{u'7', 0}, "23", "312131"},
    {{u'8', 0}, "24", "311222"},
    {{u'9', 0}, "25", "321122"},
    {{u':', 0}, "26", "321221"},
    {{u';', 0}, "27", "312212"},
    {{u'<', 0}, "28", "322112"},
    {{u'=', 0}, "29", "322211"},
    {{u'>', 0}, "30", "212123"},
    {{u'?', 0}, "31", "212321"},
    {{u'@', u'\u00A7'}, "32", "232121"},
    {{u'A', 0}, "33", "111323"},
    {{u'B', 0}, "34", "131123"},
    {{u'C', 0}, "35", "131321"},
    {{u'D', 0}, "36", "112313"},
    {{u'E', 0}, "37", "132113"},
    {{u'F', 0}, "38", "132311"},
    {{u'G', 0}, "39", "211313"},
    {{u'H', 0}, "40", "231113"},
    {{u'I', 0}, "41", "231311"},
    {{u'J', 0}, "42", "112133"},
    {{u'K', 0}, "43", "112331"},
    {{u'L', 0}, "44", "132131"},
    {{u'M', 0}, "45", "113123"},
    {{u'N', 0}, "46", "113321"},
    {{u'O', 0}, "47", "133121"},
    {{u'P', 0}, "48", "313121"},
    {{u'Q', 0}, "49", "211331"},
    {{u'R', 0}, "50", "231131"},
    {{u'S', 0}, "51", "213113"},
    {{u'T', 0}, "52", "213311"},
    {{u'U', 0}, "53", "213131"},
    {{u'V', 0}, "54", "311123"},
    {{u'W', 0}, "55", "311321"},
    {{u'X', 0}, "56", "331121"},
    {{u'Y', 0}, "57", "312113"},
    {{u'Z', 0}, "58", "312311"},
    {{u'[', u'\u00C4'}, "59", "332111"},
    {{u'\\', u'\u00D6'}, "60", "314111"},
    {{u']', u'\u00DC'}, "61", "221411"},
    {{u'^', 0}, "62", "431111"},
    {{u'_', 0}, "63", "111224"},
    {{u'`', 0}, "64", "111422"},
    {{u'a', 0}, "65", "121124"},
    {{u'b', 0}, "66", "121421"},
    {{u'c', 0}, "67", "141122"},
    {{u'd', 0}, "68", "141221"},
    {{u'e', 0}, "69", "112214"},
    {{u'f', 0}, "70", "112412"},
    {{u'g', 0}, "71", "122114"},
    {{u'h', 0}, "72", "122411"},
    {{u'i', 0}, "73", "142112"},
    {{u'j', 0}, "74", "142211"},
    {{u'k', 0}, "75", "241211"},
    {{u'l', 0}, "76", "221114"},
    {{u'm', 0}, "77", "413111"},
    {{u'n', 0}, "78", "241112"},
    {{u'o', 0}, "79", "134111"},
    {{u'p', 0}, "80", "111242"},
    {{u'q', 0}, "81", "121142"},
    {{u'r', 0}, "82", "121241"},
    {{u's', 0}, "83", "114212"},
    {{u't', 0}, "84", "124112"},
    {{u'u', 0}, "85", "124211"},
    {{u'v', 0}, "86", "411212"},
    {{u'w', 0}, "87", "421112"},
    {{u'x', 0}, "88", "421211"},
    {{u'y', 0}, "89", "212141"},
    {{u'z', 0}, "90", "214121"},
    {{u'{', u'\u00E4'}, "91", "412121"},
    {{u'|', u'\u00F6'}, "92", "111143"},
    {{u'}', u'\u00FC'}, "93", "111341"},
    {{u'~', u'\u00DF'}, "94", "131141"},
    {{0, 0}, "95", "114113"},
    {{0, 0}, "96", "114311"},
    {{0, 0}, "97", "411113"},
    {{0, 0}, "98", "411311"},
    {{0, 0}, "99", "113141"},
    {{0, 0}, "", "114131"},
    {{0, 0}, "", "311141"},
    {{0, 0}, "", "411131"},
    {{0, 0}, "", "211412"},
    {{0, 0}, "", "211214"},
    {{0, 0}, "", "211232"},
};

// Appended after the check value by PatternOf, followed by the trailing space.
static const char kStop[] = "2331112";
static const char kTrailingSpace[] = "2";
constexpr int kCode128Modulus = 103;

struct TPredefinedLength {
    char ai[3];
    int length;
};

// Element strings of predefined length (identifier included) from the GS1 General Specifications;
// every other element string that is not the last must be followed by FNC1.
static const TPredefinedLength kPredefinedLengths[] = {
    {"00", 20}, {"01", 16}, {"02", 16}, {"03", 16}, {"04", 18}, {"11", 8},  {"12", 8}, {"13", 8},
    {"14", 8},  {"15", 8},  {"16", 8},  {"17", 8},  {"18", 8},  {"19", 8},  {"20", 4}, {"31", 10},
    {"32", 10}, {"33", 10}, {"34", 10}, {"35", 10}, {"36", 10}, {"41", 16},
};

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(const QString& text) {
    for (QChar c : text)
        if (!isDigit(c)) return false;
    return !text.isEmpty();
}

// The digit run from position i rounded down to an even count; 1 when fewer than two digits follow.
qsizetype evenDigitRun(const QString& text, qsizetype i) {
    qsizetype run = 0;
    while (i + run < text.size() && isDigit(text[i + run]))
        ++run;
    // Examples: "12345A" from 0 gives 4, and "1A" or a position on a letter gives 1. The result is
    // never 0, so callers always move forward.
    return run < 2 ? 1 : run - run % 2;
}

int pairValue(const QString& text, qsizetype i) {
    // Needs digits at i and i + 1. Every caller checks this through allDigits or evenDigitRun
    // first.
    return (text[i].unicode() - '0') * 10 + (text[i + 1].unicode() - '0');
}

} // namespace

namespace code128 {

const TCode128* Table() {
    return kCode128Table;
}

int SetBValue(QChar c) {
    const char16_t u = c.unicode();
    // Printable ASCII maps directly: 'A' (65) gives 33. Other characters are looked up among the
    // Latin-1 alternatives of values 0 to 94, so '§' gives 32, the same value as '@'.
    if (u >= 32 && u <= 126) return u - 32;
    for (int v = 0; v < 95; ++v)
        if (kCode128Table[v].setB[1] == u) return v;
    return -1;
}

bool IsValidText(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (SetBValue(c) < 0) return false;
    return true;
}

// Empty segments are dropped. Any segment with a character outside set B makes the whole result
// empty, and so does having no segments left.
QList<int> Values(const QStringList& segments, bool withLeadingFNC1) {
    QStringList parts;
    for (const QString& s : segments) {
        if (s.isEmpty()) continue;
        if (!IsValidText(s)) return {};
        parts << s;
    }
    if (parts.isEmpty()) return {};

    QList<int> values;
    // A lone all-digit segment uses set C throughout. Example: "12345" gives Start C, 12, 34, then
    // Code B and 21 for the odd final '5'.
    if (parts.size() == 1 && allDigits(parts.front())) {
        const QString& digits = parts.front();
        values << kStartC;
        if (withLeadingFNC1) values << kFNC1;
        qsizetype i = 0;
        for (; i + 1 < digits.size(); i += 2)
            values << pairValue(digits, i);
        if (i < digits.size()) values << kCodeB << SetBValue(digits[i]);
    } else {
        bool inSetC = false;
        for (qsizetype p = 0; p < parts.size(); ++p) {
            const QString& text = parts[p];
            if (p > 0) values << kFNC1;
            qsizetype i = 0;
            while (i < text.size()) {
                const bool first = p == 0 && i == 0;
                const qsizetype n = evenDigitRun(text, i);
                if (first) {
                    // The first run picks the start set: four or more leading digits start in set
                    // C, anything else in set B.
                    inSetC = n >= 4;
                    values << (inSetC ? kStartC : kStartB);
                    if (withLeadingFNC1) values << kFNC1;
                }
                // Set C is used for runs of six or more, for a run of exactly four that ends the
                // segment, and for four or more at the very start. Other digits stay in set B one
                // at a time, because switching would cost more than it saves.
                if (n >= 6 || (n == 4 && i + 4 == text.size()) || (first && n >= 4)) {
                    if (!inSetC) values << kCodeC;
                    inSetC = true;
                    for (qsizetype k = 0; k < n; k += 2)
                        values << pairValue(text, i + k);
                    i += n;
                } else {
                    // inSetC is not reset between segments, so a segment that follows FNC1 goes on
                    // in the set the previous one ended in.
                    if (inSetC) values << kCodeB;
                    inSetC = false;
                    values << SetBValue(text[i]);
                    ++i;
                }
            }
        }
    }

    // The check value is (start + 1·v1 + 2·v2 + …) mod 103. Reducing the weight and each product
    // mod 103 keeps the sum small for long texts without changing the result.
    int sum = values.front();
    for (qsizetype pos = 1; pos < values.size(); ++pos)
        sum += int(pos % kCode128Modulus) * values[pos] % kCode128Modulus;
    values << sum % kCode128Modulus;
    return values;
}

QString PatternOf(const QList<int>& values) {
    QString pattern;
    pattern.reserve(values.size() * 6 + 8);
    for (int v : values)
        if (v >= 0 && v < 106) pattern += QLatin1String(kCode128Table[v].widths);
    pattern += QLatin1String(kStop);
    pattern += QLatin1String(kTrailingSpace);
    return pattern;
}

QString Encode(const QString& text) {
    // Plain Code 128 is a single segment without a leading FNC1.
    const QList<int> values = Values(QStringList{text}, false);
    return values.isEmpty() ? QString() : PatternOf(values);
}

} // namespace code128

namespace ean128 {

int PredefinedLength(const QString& text) {
    if (text.size() < 2) return 0;
    for (const TPredefinedLength& entry : kPredefinedLengths)
        if (text[0] == QLatin1Char(entry.ai[0]) && text[1] == QLatin1Char(entry.ai[1])) return entry.length;
    return 0;
}

QStringList Segments(const QString& text) {
    QStringList elements;
    // Without '(' the whole text is one element. With brackets, "(01)123(10)AB" splits into
    // "01123" and "10AB", because the closing brackets are removed.
    if (!text.contains(QLatin1Char('('))) {
        elements << text;
    } else {
        for (QString part : text.split(QLatin1Char('('), Qt::SkipEmptyParts)) {
            part.remove(QLatin1Char(')'));
            if (!part.isEmpty()) elements << part;
        }
    }
    QStringList segments;
    QString current;
    for (const QString& element : elements) {
        current += element;
        // An element of predefined length is joined with the next one. Only an element without one
        // closes a segment, so FNC1 follows it. Example: "(01)09501101530003(10)AB(21)X" gives
        // "0109501101530003" + "10AB" as one segment and "21X" as another.
        if (PredefinedLength(element) == 0) {
            segments << current;
            current.clear();
        }
    }
    // Trailing elements of predefined length form the last segment and need no FNC1 after them.
    if (!current.isEmpty()) segments << current;
    return segments;
}

QString Encode(const QString& text) {
    // GS1 text always starts with FNC1 after the start character.
    const QList<int> values = code128::Values(Segments(text), true);
    return values.isEmpty() ? QString() : code128::PatternOf(values);
}

} // namespace ean128

// ---------------------------------------------------------------------------------------- the classes

namespace {

const TLinearBarcodeImpl::TLinearLayout kCode128Layout{0.175, 0.5, 20, TLinearBarcodeImpl::THeightRule::Figure, 0};
const TLinearBarcodeImpl::TLinearLayout kEan128Layout{0.15, 0.5, 20, TLinearBarcodeImpl::THeightRule::Figure, 0};

} // namespace

void TNXBarcodeImplCode128::SetText(const QString& text) {
    text_ = text;
    // The text is stored as given, and any character without a set B value makes it invalid.
    valid_ = code128::IsValidText(text);
}

QString TNXBarcodeImplCode128::Encode(const QString& text) {
    return code128::Encode(text);
}

void TNXBarcodeImplCode128::FilterKey(QChar& key, bool ctrlHeld) {
    // Only characters that set B can encode, ASCII or one of the table's Latin-1 alternatives, get
    // through the key filter.
    Filter(key, ctrlHeld, false, [](QChar k) { return code128::SetBValue(k) >= 0; });
}

const TLinearBarcodeImpl::TLinearLayout& TNXBarcodeImplCode128::LinearLayout() const {
    return kCode128Layout;
}

QString TNXBarcodeImplEAN128::Encode(const QString& text) {
    return ean128::Encode(text);
}

const TLinearBarcodeImpl::TLinearLayout& TNXBarcodeImplEAN128::LinearLayout() const {
    return kEan128Layout;
}
