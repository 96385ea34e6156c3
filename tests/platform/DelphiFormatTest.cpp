/*
 * Checks TryDelphiFormat, which fills printf-like specifiers from a QVariantList and gives no
 * value when format and arguments do not fit, and DelphiFormat, which then returns the format
 * unchanged; separators follow the default QLocale.
 */
#include "platform/DelphiFormat.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// expected stays null in the failing cases, where the format itself is the result.
struct Case {
    const char* format;
    QVariantList args;
    const char* expected;
};

} // namespace

TEST(DelphiFormat, FormatsTheSpecifiersTheProgramUses) {
    // Hex prints in uppercase and -1 as the 32-bit FFFFFFFF; a %d precision pads digits after the
    // sign, as in -0007; %f alone gives two decimals; %0:s reuses argument 0; %* takes the width
    // from the next argument; %n groups thousands with two decimals.
    const Case cases[] = {
        {"The file %s could not be saved.", {QStringLiteral("a.lab")}, "The file a.lab could not be saved."},
        {"Loading file - %d elements", {42}, "Loading file - 42 elements"},
        {"%s (%.2f x %.2fmm)", {QStringLiteral("Standard"), 210.0, 297.0}, "Standard (210.00 x 297.00mm)"},
        {"%8.8x", {0x2a}, "0000002A"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%.4d %s", {7, QStringLiteral("BEGIN")}, "0007 BEGIN"},
        {"%.4d", {-7}, "-0007"},
        {"[%5d|%-5d]", {42, 42}, "[   42|42   ]"},
        {"[%6s|%-6s|%.2s]", {QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("abcd")}, "[    ab|ab    |ab]"},
        {"%f", {1.0}, "1.00"},
        {"%.0f", {2.4}, "2"},
        {"%d%%", {50}, "50%"},
        {"%0:s-Datei (*.%0:s)", {QStringLiteral("lab")}, "lab-Datei (*.lab)"},
        {"%*d", {4, 7}, "   7"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%g", {0.5}, "0.5"},
        {"no specifiers", {}, "no specifiers"},
    };
    for (const Case& c : cases) {
        const auto out = TryDelphiFormat(QString::fromUtf8(c.format), c.args);
        ASSERT_TRUE(out.has_value()) << c.format;
        EXPECT_EQ(*out, QString::fromUtf8(c.expected)) << c.format;
    }
}

TEST(DelphiFormat, ReturnsTheTextUnformattedWhenArgumentsDoNotFit) {
    const Case cases[] = {
        {"%s %s", {QStringLiteral("one")}, nullptr}, // too few arguments
        {"%d", {QStringLiteral("text")}, nullptr},   // a text for a number
        {"%s", {5}, nullptr},                        // a number for a text
        {"%d", {1.5}, nullptr},                      // a float for an integer
        {"100%", {}, nullptr},                       // a lone percent sign
        {"%q", {1}, nullptr},                        // unknown specifier
        {"%5:s", {QStringLiteral("a")}, nullptr},    // index past the arguments
        {"%999999999d", {1}, nullptr},               // absurd width
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(TryDelphiFormat(QString::fromUtf8(c.format), c.args).has_value()) << c.format;
        EXPECT_EQ(DelphiFormat(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.format));
    }
}

TEST(DelphiFormat, UsesTheLocaleDecimalSeparator) {
    // German gives a decimal comma and point grouping; the default is then set to the C locale,
    // not back to the system one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DelphiFormat(QStringLiteral("%.2f"), {2.5}), "2,50");
    EXPECT_EQ(DelphiFormat(QStringLiteral("%n"), {1234.5}), "1.234,50");
    QLocale::setDefault(QLocale::c());
}
