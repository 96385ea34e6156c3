#include "barcode/TQDBarcode.h"

#include <gtest/gtest.h>

TEST(TQDBarcode, StartsAsInterleavedTwoOfFiveWithCheckDigitAndTextOn) {
    TQDBarcode b;
    EXPECT_EQ(b.BarcodeType(), 4);
    EXPECT_TRUE(b.CalcCheckDigit());
    EXPECT_TRUE(b.ShowText());
    EXPECT_FLOAT_EQ(b.Width, 10);
    EXPECT_FLOAT_EQ(b.Height, 10);
    EXPECT_EQ(TQDBarcode::TypeListText(0), QStringLiteral("EAN 8"));
    EXPECT_EQ(TQDBarcode::TypeListText(11), QStringLiteral("UPC-E"));
}
