/*
 * Checks that pen style codes 0 to 6 and the TPenStyle values convert both ways, and that any
 * other code, whether negative, just past the range or large, reads as a solid pen.
 */
#include "platform/PenStyleCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(PenStyleCodesTest, EveryStyleReadsBackFromItsCode) {
    const std::pair<int32_t, TPenStyle> table[] = {
        {0, TPenStyle::Solid},      {1, TPenStyle::Dash},  {2, TPenStyle::Dot},         {3, TPenStyle::DashDot},
        {4, TPenStyle::DashDotDot}, {5, TPenStyle::Clear}, {6, TPenStyle::InsideFrame},
    };
    for (const auto& [code, style] : table) {
        SCOPED_TRACE(code);
        EXPECT_EQ(PenStyleFromCode(code), style);
        EXPECT_EQ(PenStyleCode(style), code);
    }
}

TEST(PenStyleCodesTest, UnknownCodesDrawSolid) {
    for (const int32_t code : {-1, 7, 15, 0x100})
        EXPECT_EQ(PenStyleFromCode(code), TPenStyle::Solid) << code;
}

} // namespace
