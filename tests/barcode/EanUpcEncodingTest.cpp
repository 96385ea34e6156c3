// EAN/UPC encodation, check digits and validation: module patterns against zint as an independent
// encoder, and the standard's check-digit and compression facts.
#include "barcode/EanUpc.h"
#include "barcode/TQDBarcode.h"
#include "common/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

enum : uint8_t { kEan8 = 0, kEan13 = 1, kUpcA = 10, kUpcE = 11 };

// One character per module: '1' bar, '0' space.
QString Modules(const QString& pattern) {
    QString out;
    bool bar = true;
    for (QChar c : pattern) {
        out += QString(c.unicode() - u'0', bar ? u'1' : u'0');
        bar = !bar;
    }
    return out;
}

// zint's dump of a linear symbol as modules. This zint prints hexadecimal nibbles, newer ones 1/0
// digits; both end with a bar, so padding zeros at the end are dropped.
QString ZintModules(int symbology, const QString& data) {
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    if (zint.isEmpty()) return {};
    QProcess p;
    p.start(zint, {QStringLiteral("--dump"), QStringLiteral("--addongap=10"), QStringLiteral("-b"),
                   QString::number(symbology), QStringLiteral("-d"), data});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return QStringLiteral("zint failed: ") + p.readAllStandardError();
    const QString dump = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    const QStringList rows = dump.split(u'\n');
    QString out;
    const QString row = rows.first().trimmed();
    const bool binary =
        !row.contains(u' ') && std::all_of(row.begin(), row.end(), [](QChar c) { return c == u'0' || c == u'1'; });
    for (QChar c : row) {
        if (c == u' ') continue;
        if (binary) {
            out += c;
            continue;
        }
        const int v = QString(c).toInt(nullptr, 16);
        for (int bit = 3; bit >= 0; --bit)
            out += (v >> bit) & 1 ? u'1' : u'0';
    }
    while (out.endsWith(u'0'))
        out.chop(1);
    return out;
}

struct PatternCase {
    uint8_t type;
    const char* text;
    const char* addOn;
    int zintSymbology; // 13 EAN, 34 UPC-A, 37 UPC-E
    const char* zintData;
};

class EanUpcAgainstZint : public ::testing::TestWithParam<PatternCase> {};

} // namespace

TEST_P(EanUpcAgainstZint, ModulesMatch) {
    const PatternCase& c = GetParam();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zint")).isEmpty()) << "zint is needed";
    TQDBarcode b;
    b.SetBarcodeType(c.type);
    b.SetText(QString::fromLatin1(c.text));
    b.SetAddOn(QString::fromLatin1(c.addOn));
    ASSERT_TRUE(b.IsValid());
    EXPECT_EQ(Modules(b.Pattern()), ZintModules(c.zintSymbology, QString::fromLatin1(c.zintData)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EanUpcAgainstZint,
    ::testing::Values(
        // Every leading digit picks another parity pattern on the left half.
        PatternCase{kEan13, "400638133393", "", 13, "400638133393"},
        PatternCase{kEan13, "012345678901", "", 13, "012345678901"},
        PatternCase{kEan13, "123456789012", "", 13, "123456789012"},
        PatternCase{kEan13, "234567890123", "", 13, "234567890123"},
        PatternCase{kEan13, "345678901234", "", 13, "345678901234"},
        PatternCase{kEan13, "456789012345", "", 13, "456789012345"},
        PatternCase{kEan13, "567890123456", "", 13, "567890123456"},
        PatternCase{kEan13, "678901234567", "", 13, "678901234567"},
        PatternCase{kEan13, "789012345678", "", 13, "789012345678"},
        PatternCase{kEan13, "890123456789", "", 13, "890123456789"},
        PatternCase{kEan13, "978014300723", "", 13, "978014300723"},
        PatternCase{kEan13, "9780143007234", "", 13, "978014300723"},
        // Add-ons: all four two-digit parities, five digits with several check values.
        PatternCase{kEan13, "400638133393", "12", 13, "400638133393+12"},
        PatternCase{kEan13, "400638133393", "13", 13, "400638133393+13"},
        PatternCase{kEan13, "400638133393", "14", 13, "400638133393+14"},
        PatternCase{kEan13, "400638133393", "15", 13, "400638133393+15"},
        PatternCase{kEan13, "978014300723", "52495", 13, "978014300723+52495"},
        PatternCase{kEan13, "978014300723", "00000", 13, "978014300723+00000"},
        PatternCase{kEan13, "978014300723", "12345", 13, "978014300723+12345"},
        PatternCase{kEan13, "978014300723", "90000", 13, "978014300723+90000"},
        PatternCase{kEan8, "9638507", "", 13, "9638507"}, PatternCase{kEan8, "1234567", "", 13, "1234567"},
        PatternCase{kEan8, "55123457", "", 13, "5512345"}, PatternCase{kEan8, "1234567", "24", 13, "1234567+24"},
        PatternCase{kEan8, "1234567", "67890", 13, "1234567+67890"},
        PatternCase{kUpcA, "03600029145", "", 34, "03600029145"},
        PatternCase{kUpcA, "12345678901", "", 34, "12345678901"},
        PatternCase{kUpcA, "036000291452", "", 34, "03600029145"},
        PatternCase{kUpcA, "12345678901", "07", 34, "12345678901+07"},
        PatternCase{kUpcA, "12345678901", "51000", 34, "12345678901+51000"},
        // UPC-E: every expansion rule (last digit 0..9) and so every check-digit parity.
        PatternCase{kUpcE, "123456", "", 37, "0123456"}, PatternCase{kUpcE, "0123450", "", 37, "0123450"},
        PatternCase{kUpcE, "0123451", "", 37, "0123451"}, PatternCase{kUpcE, "0654322", "", 37, "0654322"},
        PatternCase{kUpcE, "0123403", "", 37, "0123403"}, PatternCase{kUpcE, "0123414", "", 37, "0123414"},
        PatternCase{kUpcE, "0123455", "", 37, "0123455"}, PatternCase{kUpcE, "0987657", "", 37, "0987657"},
        PatternCase{kUpcE, "0111118", "", 37, "0111118"}, PatternCase{kUpcE, "0242429", "", 37, "0242429"},
        PatternCase{kUpcE, "0123456", "12", 37, "0123456+12"},
        PatternCase{kUpcE, "0123456", "86104", 37, "0123456+86104"}));

TEST(EanUpcCheckDigit, StandardExamples) {
    struct Case {
        uint8_t type;
        const char* text;
        const char* check;
        const char* human;
    };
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
    for (const Case& c : cases) {
        TQDBarcode b;
        b.SetBarcodeType(c.type);
        b.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(b.CheckDigit(), QString::fromLatin1(c.check)) << c.text;
        EXPECT_EQ(b.HumanText(), QString::fromLatin1(c.human)) << c.text;
    }
}

TEST(EanUpcCheckDigit, UpcEExpandsByItsLastDigit) {
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123456")), QStringLiteral("01234500006"));
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123450")), QStringLiteral("01200000345"));
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123452")), QStringLiteral("01220000345"));
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123403")), QStringLiteral("01230000040"));
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("0123414")), QStringLiteral("01234000001"));
    EXPECT_EQ(TNXBarcodeImplCodeUPC_E::ExpandToUpcA(QStringLiteral("1123456")), QString());
}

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
    for (const char* bad : {"123", "1", "1a", "123456"}) {
        b.SetAddOn(QString::fromLatin1(bad));
        EXPECT_EQ(b.Pattern(), plain) << bad;
    }
    // 12 mod 4 = 0: both digits in set A; 13 mod 4 = 1: A then B.
    EXPECT_EQ(TEanUpcImpl::EncodeAddOn(QStringLiteral("12")), QStringLiteral("112") + "2221" + "11" + "2122");
    EXPECT_EQ(TEanUpcImpl::EncodeAddOn(QStringLiteral("13")), QStringLiteral("112") + "2221" + "11" + "1141");
    b.SetAddOn(QStringLiteral("12"));
    EXPECT_EQ(b.Pattern(), plain + "505" + TEanUpcImpl::EncodeAddOn(QStringLiteral("12")));
    EXPECT_EQ(TCustomQDBarcodeImpl::PatternSum(b.Pattern()), 95 + 10 + 20);
}

TEST(EanUpcKeyFilter, DigitsControlKeysAndCtrlPass) {
    TQDBarcode b;
    b.SetBarcodeType(kEan13);
    for (QChar key : {QChar(u'0'), QChar(u'9'), QChar(8), QChar(13)}) {
        QChar k = key;
        b.FilterKey(k, false);
        EXPECT_EQ(k, key);
    }
    QChar letter(u'a');
    b.FilterKey(letter, false);
    EXPECT_EQ(letter, QChar(0));
    QChar ctrlLetter(u'v');
    b.FilterKey(ctrlLetter, true);
    EXPECT_EQ(ctrlLetter, QChar(u'v'));
    QChar space(u' ');
    b.FilterKey(space, false);
    EXPECT_EQ(space, QChar(0));
}
