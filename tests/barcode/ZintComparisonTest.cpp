// Every symbology's bar pattern as the engine draws it, compared with zint as an independent encoder
// where the two encodations coincide: one table of cases, one oracle.

#include "BarcodeTypes.h"
#include "ZintOracle.h"
#include "barcode/TQDBarcode.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// zint's symbology numbers
enum : int {
    kZintCode25I = 3,
    kZintCode25Industrial = 7,
    kZintCode39 = 8,
    kZintEan = 13,
    kZintEan128 = 16,
    kZintCodabar = 18,
    kZintCode128 = 20,
    kZintCode93 = 25,
    kZintUpcA = 34,
    kZintUpcE = 37,
    kZintItf14 = 89
};

enum class Agreement {
    Modules, // the same modules
    Runs,    // the same narrow and wide elements: ours are 2 and 5 units wide, zint's 1 and 2 or 3
};
constexpr Agreement kModules = Agreement::Modules;
constexpr Agreement kRuns = Agreement::Runs;

// zint options: its optional check character, and EAN/UPC add-ons at our gap.
constexpr const char* kZintCheck = "--vers=1";
constexpr const char* kZintAddOnGap = "--addongap=10";

struct ZintCase {
    uint8_t type;
    const char* data;
    const char* addOn;
    bool check;           // our CalcCheckDigit
    int zint;             // zint's symbology
    const char* zintData; // null: data, with "+add-on" when there is one
    const char* zintArgs; // null: none
    Agreement agreement;
};

std::ostream& operator<<(std::ostream& out, const ZintCase& c) {
    return out << "type " << int(c.type) << " \"" << c.data << "\" add-on \"" << c.addOn << "\" check " << c.check;
}

ZintCase EanUpc(uint8_t type, const char* data, const char* addOn, int zint, const char* zintData) {
    return {type, data, addOn, true, zint, zintData, kZintAddOnGap, kModules};
}

const ZintCase kCases[] = {
    // Two of five, standard and interleaved, with and without the optional check digit; odd counts
    // interleave with a leading zero.
    {kCode25, "0", "", false, kZintCode25Industrial, nullptr, nullptr, kRuns},
    {kCode25, "123", "", false, kZintCode25Industrial, nullptr, nullptr, kRuns},
    {kCode25, "9876543210", "", false, kZintCode25Industrial, nullptr, nullptr, kRuns},
    {kCode25, "123", "", true, kZintCode25Industrial, nullptr, kZintCheck, kRuns},
    {kCode25, "4711", "", true, kZintCode25Industrial, nullptr, kZintCheck, kRuns},
    {kCode25I, "1234", "", false, kZintCode25I, nullptr, nullptr, kRuns},
    {kCode25I, "123", "", false, kZintCode25I, nullptr, nullptr, kRuns},
    {kCode25I, "0987654321", "", false, kZintCode25I, nullptr, nullptr, kRuns},
    {kCode25I, "123", "", true, kZintCode25I, nullptr, kZintCheck, kRuns},
    {kCode25I, "1234", "", true, kZintCode25I, nullptr, kZintCheck, kRuns},
    {kItf14, "1540014128876", "", true, kZintItf14, nullptr, nullptr, kRuns},
    {kItf14, "0000000000000", "", true, kZintItf14, nullptr, nullptr, kRuns},
    {kItf14, "9012345678901", "", true, kZintItf14, nullptr, nullptr, kRuns},
    // Code 39: every character, with and without the optional check character.
    {kCode39, "CODE39", "", false, kZintCode39, nullptr, nullptr, kRuns},
    {kCode39, "0123456789", "", false, kZintCode39, nullptr, nullptr, kRuns},
    {kCode39, "ABCDEFGHIJKLM", "", false, kZintCode39, nullptr, nullptr, kRuns},
    {kCode39, "NOPQRSTUVWXYZ", "", false, kZintCode39, nullptr, nullptr, kRuns},
    {kCode39, "-. $/+%", "", false, kZintCode39, nullptr, nullptr, kRuns},
    {kCode39, "CODE39", "", true, kZintCode39, nullptr, kZintCheck, kRuns},
    {kCode39, "A1", "", true, kZintCode39, nullptr, kZintCheck, kRuns},
    // Codabar always encodes its check character; zint adds it on request.
    {kCodabar, "A1234B", "", true, kZintCodabar, nullptr, kZintCheck, kRuns},
    {kCodabar, "C-$:/.+D", "", true, kZintCodabar, nullptr, kZintCheck, kRuns},
    {kCodabar, "B0123456789C", "", true, kZintCodabar, nullptr, kZintCheck, kRuns},
    {kCodabar, "D5A", "", true, kZintCodabar, nullptr, kZintCheck, kRuns},
    // Code 93: both always add the two check characters.
    {kCode93, "CODE93", "", true, kZintCode93, nullptr, nullptr, kModules},
    {kCode93, "TEST93", "", true, kZintCode93, nullptr, nullptr, kModules},
    {kCode93, "0123456789", "", true, kZintCode93, nullptr, nullptr, kModules},
    {kCode93, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", true, kZintCode93, nullptr, nullptr, kModules},
    {kCode93, "- .$/+%", "", true, kZintCode93, nullptr, nullptr, kModules},
    {kCode93, "ABCDEFGHIJKLMNO", "", true, kZintCode93, nullptr, nullptr, kModules},
    {kCode93, "A", "", true, kZintCode93, nullptr, nullptr, kModules},
    {kCode93, "1%", "", true, kZintCode93, nullptr, nullptr, kModules},
    // Code 128 where both pick the same code sets (SymbologyEncodingTest has where they differ).
    {kCode128, "AB", "", true, kZintCode128, nullptr, nullptr, kModules},
    {kCode128, "Hello World!", "", true, kZintCode128, nullptr, nullptr, kModules},
    {kCode128, "AB123456", "", true, kZintCode128, nullptr, nullptr, kModules},
    {kCode128, "123456", "", true, kZintCode128, nullptr, nullptr, kModules},
    {kCode128, "12345678", "", true, kZintCode128, nullptr, nullptr, kModules},
    {kCode128, "a}~ {", "", true, kZintCode128, nullptr, nullptr, kModules},
    {kCode128, "abc123456def", "", true, kZintCode128, nullptr, nullptr, kModules},
    {kCode128, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`", "", true, kZintCode128, nullptr, nullptr, kModules},
    // EAN 128: zint writes the application identifiers in brackets.
    {kEan128, "(01)12345678901231", "", true, kZintEan128, "[01]12345678901231", nullptr, kModules},
    {kEan128, "(01)12345678901231(10)ABC(21)XYZ", "", true, kZintEan128, "[01]12345678901231[10]ABC[21]XYZ", nullptr,
     kModules},
    {kEan128, "(10)ABC(21)XYZ", "", true, kZintEan128, "[10]ABC[21]XYZ", nullptr, kModules},
    {kEan128, "(00)123456789012345675", "", true, kZintEan128, "[00]123456789012345675", nullptr, kModules},
    // EAN 13: every leading digit picks another parity pattern on the left half.
    EanUpc(kEan13, "400638133393", "", kZintEan, nullptr),
    EanUpc(kEan13, "012345678901", "", kZintEan, nullptr),
    EanUpc(kEan13, "123456789012", "", kZintEan, nullptr),
    EanUpc(kEan13, "234567890123", "", kZintEan, nullptr),
    EanUpc(kEan13, "345678901234", "", kZintEan, nullptr),
    EanUpc(kEan13, "456789012345", "", kZintEan, nullptr),
    EanUpc(kEan13, "567890123456", "", kZintEan, nullptr),
    EanUpc(kEan13, "678901234567", "", kZintEan, nullptr),
    EanUpc(kEan13, "789012345678", "", kZintEan, nullptr),
    EanUpc(kEan13, "890123456789", "", kZintEan, nullptr),
    EanUpc(kEan13, "978014300723", "", kZintEan, nullptr),
    EanUpc(kEan13, "9780143007234", "", kZintEan, "978014300723"),
    // Add-ons: all four two-digit parities, five digits with several check values.
    EanUpc(kEan13, "400638133393", "12", kZintEan, nullptr),
    EanUpc(kEan13, "400638133393", "13", kZintEan, nullptr),
    EanUpc(kEan13, "400638133393", "14", kZintEan, nullptr),
    EanUpc(kEan13, "400638133393", "15", kZintEan, nullptr),
    EanUpc(kEan13, "978014300723", "52495", kZintEan, nullptr),
    EanUpc(kEan13, "978014300723", "00000", kZintEan, nullptr),
    EanUpc(kEan13, "978014300723", "12345", kZintEan, nullptr),
    EanUpc(kEan13, "978014300723", "90000", kZintEan, nullptr),
    EanUpc(kEan8, "9638507", "", kZintEan, nullptr),
    EanUpc(kEan8, "1234567", "", kZintEan, nullptr),
    EanUpc(kEan8, "55123457", "", kZintEan, "5512345"),
    EanUpc(kEan8, "1234567", "24", kZintEan, nullptr),
    EanUpc(kEan8, "1234567", "67890", kZintEan, nullptr),
    EanUpc(kUpcA, "03600029145", "", kZintUpcA, nullptr),
    EanUpc(kUpcA, "12345678901", "", kZintUpcA, nullptr),
    EanUpc(kUpcA, "036000291452", "", kZintUpcA, "03600029145"),
    EanUpc(kUpcA, "12345678901", "07", kZintUpcA, nullptr),
    EanUpc(kUpcA, "12345678901", "51000", kZintUpcA, nullptr),
    // UPC-E: every expansion rule (last digit 0..9) and so every check-digit parity.
    EanUpc(kUpcE, "123456", "", kZintUpcE, "0123456"),
    EanUpc(kUpcE, "0123450", "", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0123451", "", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0654322", "", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0123403", "", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0123414", "", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0123455", "", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0987657", "", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0111118", "", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0242429", "", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0123456", "12", kZintUpcE, nullptr),
    EanUpc(kUpcE, "0123456", "86104", kZintUpcE, nullptr),
};

class AgainstZint : public ::testing::TestWithParam<ZintCase> {};

} // namespace

TEST_P(AgainstZint, PatternAgrees) {
    const ZintCase& c = GetParam();
    TQDBarcode engine;
    engine.SetBarcodeType(c.type);
    engine.SetCalcCheckDigit(c.check);
    engine.SetText(QString::fromLatin1(c.data));
    engine.SetAddOn(QString::fromLatin1(c.addOn));
    ASSERT_TRUE(engine.IsValid());
    const QString pattern = engine.Pattern();
    ASSERT_FALSE(pattern.isEmpty());

    QString zintData = QString::fromLatin1(c.zintData ? c.zintData : c.data);
    if (!c.zintData && *c.addOn) zintData += u'+' + QString::fromLatin1(c.addOn);
    const QStringList zintArgs = c.zintArgs ? QStringList{QString::fromLatin1(c.zintArgs)} : QStringList{};
    const QString zint = ZintModules(c.zint, zintData, zintArgs);
    if (c.agreement == kModules)
        EXPECT_EQ(ModulesOf(pattern), zint);
    else
        EXPECT_EQ(NarrowWideOfPattern(pattern), NarrowWideOfModules(zint));
}

INSTANTIATE_TEST_SUITE_P(Table, AgainstZint, ::testing::ValuesIn(kCases));
