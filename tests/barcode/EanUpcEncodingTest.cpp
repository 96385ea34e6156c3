// EAN/UPC check digits, validation, add-ons and key filter: the standard's check-digit and
// compression facts (ZintComparisonTest compares whole patterns).
#include "BarcodeTypes.h"
#include "barcode/EanUpc.h"
#include "barcode/TQDBarcode.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

TEST(EanUpcCheckDigit, StandardExamples) {
    struct Case {
        uint8_t type;
        const char* text;
        const char* check;
        const char* human;
    };
    // Check digits follow the standard's weighted sum. For EAN-13 "400638133393" the weights run
    // 1, 3, 1, 3 … from the left and give 4 + 0 + 0 + 18 + 3 + 24 + 1 + 9 + 3 + 9 + 9 + 9 = 89, so
    // the check is 10 − 9 = 1. An empty check means the engine reports none for that text.
    const Case cases[] = {
        {kEan13, "400638133393", "1", "4006381333931"},
        {kEan13, "978014300723", "4", "9780143007234"},
        {kEan13, "000000000000", "0", "0000000000000"},
        {kEan13, "40063813339", "", "40063813339"},     // the wrong length has no check digit
        {kEan13, "4006381333931", "", "4006381333931"}, // a full code is printed as it is
        {kEan8, "9638507", "4", "96385074"},
        {kEan8, "5512345", "7", "55123457"},
        {kUpcA, "03600029145", "2", "036000291452"},
        {kUpcA, "12345678901", "2", "123456789012"},
        {kUpcE, "123456", "5", "01234565"},  // UPC-A form 01234500006
        {kUpcE, "0123403", "6", "01234036"}, // UPC-A form 01230000040
        {kUpcE, "1234567", "", "1234567"},   // only number system 0
    };
    // Each case gets a fresh engine, so no type, text or earlier result carries over from the case
    // before.
    for (const Case& c : cases) {
        TQDBarcode b;
        b.SetBarcodeType(c.type);
        b.SetText(QString::fromLatin1(c.text));
        // The streamed text names the failing case in the test output, since the loop itself gives
        // no case index.
        EXPECT_EQ(b.CheckDigit(), QString::fromLatin1(c.check)) << c.text;
        EXPECT_EQ(b.HumanText(), QString::fromLatin1(c.human)) << c.text;
    }
}

// The last of the seven digits chooses where the zeros go. With 0, 1 or 2 the manufacturer part is
// d1 d2 and that digit, then 0000 and d3 d4 d5. With 3 it is d1 d2 d3 and 00000 d4 d5. With 4 it
// is d1 … d4 and 00000 d5. With 5 to 9 it is d1 … d5 and 0000 and the digit.
TEST(EanUpcCheckDigit, UpcEExpandsByItsLastDigit) {
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123456")), QStringLiteral("01234500006"));
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123450")), QStringLiteral("01200000345"));
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123452")), QStringLiteral("01220000345"));
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123403")), QStringLiteral("01230000040"));
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123414")), QStringLiteral("01234000001"));
    // A leading 1 is not expanded at all: the result is an empty string.
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("1123456")), QString());
}

// Each case checks IsValid. Every invalid case also checks that no bars are produced, so a code
// that fails validation is never drawn with a wrong pattern.
TEST(EanUpcValidation, LengthsDigitsCheckDigitsAndCompressions) {
    struct Case {
        uint8_t type;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {kEan13, "400638133393", true},    {kEan13, "4006381333931", true},
        {kEan13, "4006381333930", false}, // wrong check digit: would never scan
        {kEan13, "40063813339", false},    {kEan13, "40063813339a", false},
        {kEan13, "40063813339312", false}, {kEan8, "9638507", true},
        {kEan8, "96385074", true},         {kEan8, "96385075", false},
        {kEan8, "963850", false},          {kUpcA, "03600029145", true},
        {kUpcA, "036000291452", true},     {kUpcA, "036000291453", false},
        {kUpcA, "0360002914", false},      {kUpcE, "123456", true},
        {kUpcE, "0123456", true},          {kUpcE, "0123403", true},  // last digit 3 with d3 = 3
        {kUpcE, "0122403", false},                                    // last digit 3 with d3 = 2: forbidden
        {kUpcE, "0123004", false},                                    // last digit 4 with d4 = 0
        {kUpcE, "0123405", false},                                    // last digit 5..9 with d5 = 0
        {kUpcE, "0123419", true},          {kUpcE, "1234567", false}, // number system 1 is not handled
        {kUpcE, "12345", false},           {kUpcE, "12345a", false},
    };
    for (const Case& c : cases) {
        TQDBarcode b;
        b.SetBarcodeType(c.type);
        b.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(b.IsValid(), c.valid) << int(c.type) << " " << c.text;
        if (!c.valid) {
            EXPECT_EQ(b.Pattern(), QString()) << c.text;
        }
    }
}

// A six-digit entry is stored with number system 0 in front, while Text() still returns the six
// digits as entered.
TEST(EanUpcValidation, UpcEStoresSixDigitsWithNumberSystemZero) {
    TQDBarcode b;
    b.SetBarcodeType(kUpcE);
    b.SetText(QStringLiteral("123456"));
    EXPECT_EQ(b.Impl().Text(), QStringLiteral("0123456"));
    EXPECT_EQ(b.Text(), QStringLiteral("123456")); // the engine keeps what was entered
}

TEST(EanUpcAddOn, OnlyTwoOrFiveDigitsAreAppendedAndParityFollowsTheValue) {
    TQDBarcode b;
    b.SetBarcodeType(kEan13);
    b.SetText(QStringLiteral("400638133393"));
    const QString plain = b.Pattern();
    // Lengths 3, 1 and 6 and a non-digit are neither two nor five digits, so each one leaves the
    // main pattern exactly as it was without an add-on.
    for (const char* bad : {"123", "1", "1a", "123456"}) {
        b.SetAddOn(QString::fromLatin1(bad));
        EXPECT_EQ(b.Pattern(), plain) << bad;
    }
    // 12 mod 4 = 0: both digits in set A; 13 mod 4 = 1: A then B.
    EXPECT_EQ(TEanUpcImpl::EncodeAddOn(QStringLiteral("12")), QStringLiteral("112") + "2221" + "11" + "2122");
    EXPECT_EQ(TEanUpcImpl::EncodeAddOn(QStringLiteral("13")), QStringLiteral("112") + "2221" + "11" + "1141");
    b.SetAddOn(QStringLiteral("12"));
    // The add-on's own pattern follows the main symbol's after the three width characters "505".
    EXPECT_EQ(b.Pattern(), plain + "505" + TEanUpcImpl::EncodeAddOn(QStringLiteral("12")));
    // The module count is 95 for the EAN-13 symbol, 5 + 0 + 5 = 10 for the gap, and 1 + 1 + 2 + 2
    // + 2 + 2 + 1 + 1 + 1 + 2 + 1 + 2 + 2 = 20 for the two-digit add-on.
    EXPECT_EQ(TCustomQDBarcodeImpl::PatternSum(b.Pattern()), 95 + 10 + 20);
}

// FilterKey takes the key by reference and sets it to QChar(0) when the key is rejected; the
// second argument says whether Ctrl is held.
TEST(EanUpcKeyFilter, DigitsControlKeysAndCtrlPass) {
    TQDBarcode b;
    b.SetBarcodeType(kEan13);
    // Codes 8 and 13, backspace and return, must pass so that editing keys still work in a
    // digit-only field.
    for (QChar key : {QChar(u'0'), QChar(u'9'), QChar(8), QChar(13)}) {
        QChar k = key;
        b.FilterKey(k, false);
        EXPECT_EQ(k, key);
    }
    QChar letter(u'a');
    b.FilterKey(letter, false);
    EXPECT_EQ(letter, QChar(0));
    QChar ctrlLetter(u'v');
    // With Ctrl held, a letter that the filter would otherwise zero is left unchanged.
    b.FilterKey(ctrlLetter, true);
    EXPECT_EQ(ctrlLetter, QChar(u'v'));
    QChar space(u' ');
    // Space is not a digit and is rejected like a letter.
    b.FilterKey(space, false);
    EXPECT_EQ(space, QChar(0));
}
