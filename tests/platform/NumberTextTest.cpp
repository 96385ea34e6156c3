/*
 * Tests half-to-even rounding, saturating int32 conversion with NaN mapped to 0, and rounding to a
 * number of decimals. It also tests text output that keeps a point under any default locale, and
 * parsing that accepts a point or a comma but refuses anything beyond one finite number.
 */
#include "platform/NumberText.h"
#include "platform/Rounding.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

TEST(Rounding, HalvesGoToEven) {
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},
                                            {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5, -2}};
    for (auto [in, out] : cases)
        EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Rounding, SaturatesAndSwallowsNaN) {
    EXPECT_EQ(RoundHalfEven(1e300), INT32_MAX);
    EXPECT_EQ(RoundHalfEven(-1e300), INT32_MIN);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    // 0.125 is exact in binary, so 12.5 hundredths is a true tie and goes to the even 12, giving
    // 0.12.
    EXPECT_DOUBLE_EQ(RoundDecimalsHalfEven(0.125, 2), 0.12);
}

TEST(NumberText, WritesShortestTextWithAPoint) {
    // German uses a decimal comma, so a point in the output shows the locale is ignored; the C
    // locale is restored afterwards.
    QLocale::setDefault(QLocale(QLocale::German)); // must not matter
    EXPECT_EQ(FloatToText(1.5), "1.5");
    EXPECT_EQ(FloatToText(0.1), "0.1");
    EXPECT_EQ(FloatToText(210), "210");
    // The float is printed by its own shortest form, not as the longer double expansion of 0.1f.
    EXPECT_EQ(SingleToText(0.1f), "0.1");
    EXPECT_EQ(SingleToText(3.0f), "3");
    EXPECT_EQ(FloatToTextMaxDecimals(210.0, 2), "210");
    EXPECT_EQ(FloatToTextMaxDecimals(12.345678, 2), "12.35");
    // -0.001 rounds to zero and comes out as "0", without a minus sign.
    EXPECT_EQ(FloatToTextMaxDecimals(-0.001, 2), "0");
    QLocale::setDefault(QLocale::c());
}

TEST(NumberText, ReadsPointOrComma) {
    // A second separator, trailing text, infinity, overflow to 1e999 and a non-ASCII digit all
    // give nothing.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1.5", 1.5},
        {"1,5", 1.5},
        {" -2.25 ", -2.25},
        {"+3", 3.0},
        {"1e3", 1000.0},
        {"7", 7.0},
        {"", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5,0", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"١", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextToFloat(QString::fromUtf8(text)), expected) << text;
}

TEST(NumberText, ReadsIntegers) {
    EXPECT_EQ(TextToInt("42"), 42);
    EXPECT_EQ(TextToInt(" -7 "), -7);
    // One past INT32_MAX is refused rather than wrapped.
    EXPECT_EQ(TextToInt("2147483648"), std::nullopt);
    EXPECT_EQ(TextToInt("4.5"), std::nullopt);
    EXPECT_EQ(TextToInt(""), std::nullopt);
}
