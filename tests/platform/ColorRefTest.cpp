/*
 * Checks that a 32-bit colour reference and QColor convert both ways, with red in the low byte and
 * blue in the third, the top byte ignored when read and zero when written.
 */
#include "platform/ColorRef.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the low byte; the top byte of a stored reference carries nothing.
TEST(ColorRefTest, ChannelsSitAsFilesKeepThem) {
    struct Case {
        uint32_t ref;
        int r, g, b;
    };
    const Case cases[] = {
        {0x00000000, 0, 0, 0},          {0x000000FF, 255, 0, 0},     {0x0000FF00, 0, 255, 0},
        {0x00FF0000, 0, 0, 255},        {0x00FFFFFF, 255, 255, 255}, {0x00EFFBFB, 0xFB, 0xFB, 0xEF},
        {0xFF123456, 0x56, 0x34, 0x12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        const QColor colour = ColorFromRef(c.ref);
        EXPECT_EQ(colour, QColor(c.r, c.g, c.b));
        EXPECT_EQ(colour.alpha(), 255);
        // 0xFF123456 reads as red 0x56, green 0x34 and blue 0x12, and writes back as 0x00123456.
        EXPECT_EQ(ColorRefOf(colour), c.ref & 0x00FFFFFF);
        EXPECT_EQ(MakeColorRef(c.r, c.g, c.b), c.ref & 0x00FFFFFF);
    }
}

TEST(ColorRefTest, WritingDropsAlphaAndKeepsChannelsInByteRange) {
    EXPECT_EQ(ColorRefOf(QColor(1, 2, 3, 4)), 0x00030201u);
    // Channels are clamped, not masked, so 256 gives 0xFF rather than 0 and -1 gives 0.
    EXPECT_EQ(MakeColorRef(256, -1, 0x1FF), 0x00FFFF00u);
}

} // namespace
