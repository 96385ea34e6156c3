// Patterns and check characters of the two-width and module symbologies: the standards' element
// widths, code-set choices and check-character facts (ZintComparisonTest compares whole patterns).

#include "barcode/Codabar.h"
#include "barcode/Code128.h"
#include "barcode/Code25.h"
#include "barcode/Code39.h"
#include "barcode/Code93.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

TEST(Code25Encoding, CheckDigitsAndHumanText) {
    // GS1's ITF-14 example 1 54 00141 28876 3; weights 3, 1, 3 ... with the rightmost digit weighing 3.
    EXPECT_EQ(code25::Mod10CheckDigit(QStringLiteral("1540014128876")), QLatin1Char('3'));
    EXPECT_EQ(code25::Mod10CheckDigit(QStringLiteral("123")), QLatin1Char('6'));
    EXPECT_EQ(code25::Mod10CheckDigit(QStringLiteral("1234")), QLatin1Char('8')); // 4·3 + 3 + 2·3 + 1 = 22
    EXPECT_EQ(code25::InterleavedHumanText(QStringLiteral("123"), false), QStringLiteral("0123"));
    EXPECT_EQ(code25::InterleavedHumanText(QStringLiteral("123"), true), QStringLiteral("1236"));
    EXPECT_EQ(code25::InterleavedHumanText(QStringLiteral("1234"), true), QStringLiteral("012348"));
    EXPECT_EQ(code25::InterleavedHumanText(QStringLiteral("1234"), false), QStringLiteral("1234"));
    // Interleaving needs pairs; anything but digits encodes nothing.
    EXPECT_TRUE(code25::EncodeInterleaved(QStringLiteral("123")).isEmpty());
    EXPECT_TRUE(code25::EncodeStandard(QStringLiteral("12a")).isEmpty());
    EXPECT_TRUE(code25::EncodeStandard(QString()).isEmpty());
}

TEST(Code25Encoding, ElementWidthsAreTwoAndFiveUnits) {
    // Digit 0 is narrow, narrow, wide, wide, narrow; standard start wide, wide, narrow bars; interleaved
    // start four narrow elements and stop wide, narrow, narrow.
    EXPECT_EQ(code25::EncodeStandard(QStringLiteral("0")), QStringLiteral("525222") + "2222525222" + "52225");
    EXPECT_EQ(code25::EncodeInterleaved(QStringLiteral("01")), QStringLiteral("2222") + "2522525225" + "522");
}

TEST(Code39Encoding, CheckCharacterAndValidation) {
    // C O D E 3 9 = 12 + 24 + 13 + 14 + 3 + 9 = 75; 75 mod 43 = 32 → W.
    EXPECT_EQ(code39::CheckChar(QStringLiteral("CODE39")), QLatin1Char('W'));
    EXPECT_EQ(code39::CheckChar(QStringLiteral("%")), QLatin1Char('%'));
    EXPECT_EQ(code39::CheckChar(QStringLiteral("%%")), QLatin1Char('+')); // 84 mod 43 = 41
    EXPECT_TRUE(code39::IsValidText(QStringLiteral("A-Z 0.9$/+%")));
    for (const char* bad : {"", "abc", "A*B", "Ä"})
        EXPECT_FALSE(code39::IsValidText(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(code39::Encode(QStringLiteral("a")).isEmpty());
}

TEST(CodabarEncoding, StartStopCheckAndValidation) {
    EXPECT_EQ(codabar::CompleteStartStop(QStringLiteral("1234")), QStringLiteral("A1234A"));
    EXPECT_EQ(codabar::CompleteStartStop(QStringLiteral("B12")), QStringLiteral("B12A"));
    EXPECT_EQ(codabar::CompleteStartStop(QStringLiteral("12C")), QStringLiteral("A12C"));
    EXPECT_EQ(codabar::CompleteStartStop(QStringLiteral("D12C")), QStringLiteral("D12C"));
    // A + 1 + 2 + 3 + 4 + A = 16 + 10 + 16 = 42; 42 + 6 = 48, a multiple of 16.
    EXPECT_EQ(codabar::CheckChar(QStringLiteral("A1234A")), QLatin1Char('6'));
    EXPECT_EQ(codabar::CheckChar(QStringLiteral("A0A")), QLatin1Char('0'));
    for (const char* good : {"1234", "A12B", "-$:/.+"})
        EXPECT_TRUE(codabar::IsValidText(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "1A2", "12E", "AB1"})
        EXPECT_FALSE(codabar::IsValidText(QString::fromLatin1(bad))) << bad;
    // The check character sits between the last data character and the stop letter.
    EXPECT_TRUE(codabar::Encode(QStringLiteral("A1234A"))
                    .endsWith(QStringLiteral("2"
                                             "2522225"
                                             "2"
                                             "2255252")));
}

TEST(Code93Encoding, CheckCharacters) {
    // C over "A": 10 → A; K over "AA": 10·2 + 10 = 30 → U.
    EXPECT_EQ(code93::CheckChars(QStringLiteral("A")), QStringLiteral("AU"));
    // In a text of 15 characters the first character weighs 15 in C and 1 in K (K's weights restart after
    // 15), the second weighs 14 in C and 15 in K; C itself weighs 1 in K.
    const QString base = QStringLiteral("000000000000000");
    const QString changedFirst = QStringLiteral("100000000000000");
    const QString changedSecond = QStringLiteral("010000000000000");
    auto value = [](QChar c) { return code93::Value(c); };
    EXPECT_EQ(value(code93::CheckChars(base)[0]), 0);
    EXPECT_EQ(value(code93::CheckChars(changedFirst)[0]), 15);
    EXPECT_EQ(value(code93::CheckChars(changedFirst)[1]), (15 * 1 + 1 * 1) % 47);
    EXPECT_EQ(value(code93::CheckChars(changedSecond)[0]), 14);
    EXPECT_EQ(value(code93::CheckChars(changedSecond)[1]), (14 * 1 + 1 * 15) % 47);
    // Check values 43 to 46 are written as the shift characters.
    EXPECT_EQ(code93::CheckChars(QStringLiteral("%"))[0], QLatin1Char('%'));
    EXPECT_EQ(code93::CheckChars(QStringLiteral("1%"))[0], QLatin1Char(']')); // 42 + 1·2 = 44
    EXPECT_FALSE(code93::IsValidText(QStringLiteral("A[B")));
    EXPECT_FALSE(code93::IsValidText(QStringLiteral("abc")));
    EXPECT_TRUE(code93::IsValidText(QStringLiteral("A B-.$/+%")));
}

namespace {

QList<int> code128Values(const QString& text) {
    return code128::Values(QStringList{text}, false);
}

// The values without the trailing check value.
QList<int> withoutCheck(QList<int> values) {
    if (!values.isEmpty()) values.removeLast();
    return values;
}

} // namespace

TEST(Code128Encoding, SetSwitchingUsesCodeSetsBAndCOnly) {
    using namespace code128;
    const QList<int> ab123456{kStartB, 33, 34, kCodeC, 12, 34, 56};
    EXPECT_EQ(withoutCheck(code128Values(QStringLiteral("AB123456"))), ab123456);
    // An odd count of digits ends in code set B, where zint would start in B or switch earlier.
    EXPECT_EQ(withoutCheck(code128Values(QStringLiteral("123"))), (QList<int>{kStartC, 12, kCodeB, 19}));
    EXPECT_EQ(withoutCheck(code128Values(QStringLiteral("1"))), (QList<int>{kStartC, kCodeB, 17}));
    // Four digits at the start open in code set C; four digits inside the text stay in B unless they end it.
    EXPECT_EQ(withoutCheck(code128Values(QStringLiteral("1234A"))), (QList<int>{kStartC, 12, 34, kCodeB, 33}));
    EXPECT_EQ(withoutCheck(code128Values(QStringLiteral("A1234B"))), (QList<int>{kStartB, 33, 17, 18, 19, 20, 34}));
    EXPECT_EQ(withoutCheck(code128Values(QStringLiteral("A1234"))), (QList<int>{kStartB, 33, kCodeC, 12, 34}));
    // An odd run inside the text switches to code set C at once and leaves its last digit to code set B
    // (zint leaves the first digit in B instead).
    EXPECT_EQ(withoutCheck(code128Values(QStringLiteral("A1234567"))),
              (QList<int>{kStartB, 33, kCodeC, 12, 34, 56, kCodeB, 23}));
    EXPECT_EQ(withoutCheck(code128Values(QStringLiteral("123456A12"))),
              (QList<int>{kStartC, 12, 34, 56, kCodeB, 33, 17, 18}));
}

TEST(Code128Encoding, CheckValueStopAndLatinLetters) {
    // Start B 104 + 1·33 + 2·34 = 205; 205 mod 103 = 102.
    EXPECT_EQ(code128Values(QStringLiteral("AB")).last(), 102);
    const QString pattern = code128::Encode(QStringLiteral("AB"));
    EXPECT_TRUE(pattern.endsWith(QStringLiteral("23311122"))) << pattern.toStdString();
    EXPECT_EQ(pattern.size(), 4 * 6 + 7 + 1);
    // The German letters encode as the ASCII characters they share a value with.
    EXPECT_EQ(code128Values(QString::fromUtf8("Müller")), code128Values(QStringLiteral("M}ller")));
    EXPECT_EQ(code128Values(QString::fromUtf8("§ÄÖÜäöüß")), code128Values(QStringLiteral("@[\\]{|}~")));
    EXPECT_TRUE(code128::IsValidText(QString::fromUtf8("Grüße §1")));
    for (const char* bad : {"", "é", "\t", "€"})
        EXPECT_FALSE(code128::IsValidText(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(code128::Encode(QString::fromUtf8("€")).isEmpty());
}

TEST(Ean128Encoding, Fnc1FollowsStartAndEveryVariableLengthElementStringBeforeAnother) {
    using namespace code128;
    auto values = [](const char* text) {
        return withoutCheck(Values(ean128::Segments(QString::fromLatin1(text)), true));
    };
    // Start C, FNC1, eight pairs.
    EXPECT_EQ(values("(01)12345678901231"), (QList<int>{kStartC, kFNC1, 1, 12, 34, 56, 78, 90, 12, 31}));
    EXPECT_EQ(values("0112345678901231"), values("(01)12345678901231"));
    // Batch number (10) has a variable length: FNC1 separates it from the serial number (21), and none
    // follows the last element string.
    EXPECT_EQ(ean128::Segments(QStringLiteral("(10)ABC(21)XYZ")), (QStringList{"10ABC", "21XYZ"}));
    EXPECT_EQ(values("(10)ABC(21)XYZ"), (QList<int>{kStartB, kFNC1, 17, 16, 33, 34, 35, kFNC1, 18, 17, 56, 57, 58}));
    // Element strings of predefined length need no separator.
    EXPECT_EQ(ean128::Segments(QStringLiteral("(01)12345678901231(17)250101(10)A1")),
              (QStringList{"011234567890123117250101"
                           "10A1"}));
    EXPECT_EQ(ean128::Segments(QStringLiteral("(10)A1(01)12345678901231")), (QStringList{"10A1", "0112345678901231"}));
    EXPECT_EQ(ean128::PredefinedLength(QStringLiteral("00")), 20);
    EXPECT_EQ(ean128::PredefinedLength(QStringLiteral("41")), 16);
    EXPECT_EQ(ean128::PredefinedLength(QStringLiteral("10")), 0);
    EXPECT_EQ(ean128::PredefinedLength(QStringLiteral("7")), 0);
}
