/*
 * Tests the fixed-size binary form of a handle block. The form is a 4-byte little-endian count,
 * then eight 28-byte records, each a kind byte, three padding bytes and six little-endian floats,
 * for 228 bytes in all. The tests build records with Cartesian and Polar and write raw bytes by
 * hand with PutInt and PutFloat. They check that ToBytes and FromBytes round-trip and that indexes
 * outside the count give empty records. They also check that FromBytes repairs bad counts, unknown
 * kinds, non-finite floats and short input, and reports each repair through its flag.
 */
#include "shapes/THandleBlock.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

namespace {

// Positional aggregate initialisation, so the argument order must match the record's member order:
// kind, x with its min and max, then y with its min and max.
THandleRecord Cartesian(float x, float xMin, float xMax, float y, float yMin, float yMax) {
    return {THandleRecord::Cartesian, x, xMin, xMax, y, yMin, yMax};
}

// For polar records the radius fills the x slots and the angle fills the y slots.
THandleRecord Polar(float r, float rMin, float rMax, float a, float aMin, float aMax) {
    return {THandleRecord::Polar, r, rMin, rMax, a, aMin, aMax};
}

// Writes v as four bytes, least significant first; the count 2, for example, becomes 02 00 00 00,
// as the first check below expects.
void PutInt(QByteArray& bytes, int offset, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Stores the float's raw bit pattern, so infinity and NaN reach the bytes unchanged.
void PutFloat(QByteArray& bytes, int offset, float v) {
    PutInt(bytes, offset, std::bit_cast<uint32_t>(v));
}

} // namespace

TEST(THandleBlock, BytesFollowTheStoredLayout) {
    THandleBlock block;
    ASSERT_EQ(block.Add(Cartesian(0.25f, -0.5f, 0.45f, -0.25f, -0.5f, -0.05f)), 0);
    ASSERT_EQ(block.Add(Polar(0.5f, 0.5f, 0.5f, 180.0f, 0.0f, 360.0f)), 1);

    const QByteArray bytes = block.ToBytes();
    // A 4-byte count plus eight records of 28 bytes: 4 + 8 × 28 = 228.
    ASSERT_EQ(bytes.size(), 228);
    EXPECT_EQ(bytes.left(4), Hex("02 00 00 00"));
    // First record: kind 0, three zero bytes, then the six singles little endian.
    EXPECT_EQ(bytes.mid(4, 8), Hex("00 00 00 00 00 00 80 3E"));  // 0.25
    EXPECT_EQ(bytes.mid(12, 4), Hex("00 00 00 BF"));             // -0.5
    EXPECT_EQ(bytes.mid(20, 4), Hex("00 00 80 BE"));             // y -0.25
    // Offset 32 is where the second record starts: 4 + 28.
    EXPECT_EQ(bytes.mid(32, 8), Hex("01 00 00 00 00 00 00 3F")); // polar, radius 0.5
    EXPECT_EQ(bytes.mid(48, 4), Hex("00 00 34 43"));             // angle 180
    // Offset 60 = 4 + 2 × 28 is the start of the third record, so everything from there on belongs
    // to the six records Add never filled.
    EXPECT_EQ(bytes.mid(60), QByteArray(228 - 60, '\0'));        // unused records stay zero
}

TEST(THandleBlock, RoundTripsEveryRecord) {
    THandleBlock block;
    for (int i = 0; i < THandleBlock::kMaxHandles; ++i)
        ASSERT_EQ(
            block.Add(i % 2 ? Polar(0.1f * i, 0, 0.5f, 45.0f * i, 0, 360) : Cartesian(-0.1f * i, -1, 1, 0.3f, 0, 0.5f)),
            i);
    // Add returns the index of the new record, or -1 once the block is full.
    EXPECT_EQ(block.Add(Cartesian(0, 0, 0, 0, 0, 0)), -1); // eight at most

    // Starts as true so the test can see FromBytes clear the flag on valid input.
    bool repaired = true;
    const THandleBlock read = THandleBlock::FromBytes(block.ToBytes(), &repaired);
    EXPECT_FALSE(repaired);
    // Equality covers all eight records, and the byte comparison below checks that the padding and
    // unused records are written the same way again.
    EXPECT_EQ(read, block);
    EXPECT_EQ(read.ToBytes(), block.ToBytes());
}

TEST(THandleBlock, AccessOutsideTheCountGivesAnEmptyRecord) {
    THandleBlock block;
    block.Add(Cartesian(0.2f, 0, 1, 0.3f, 0, 1));
    EXPECT_EQ(block.At(-1), THandleRecord{});
    EXPECT_EQ(block.At(1), THandleRecord{});
    EXPECT_EQ(block.At(100), THandleRecord{});
    // Set refuses an index at or beyond Count and reports this by returning false.
    EXPECT_FALSE(block.Set(1, Cartesian(1, 1, 1, 1, 1, 1)));
    EXPECT_TRUE(block.Set(0, Cartesian(0.1f, 0, 1, 0.3f, 0, 1)));
    EXPECT_FLOAT_EQ(block.At(0).xValue, 0.1f);
}

TEST(THandleBlock, HostileBlocksAreReadSafely) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        uint32_t count;
        uint8_t kind;
        float value;
        int expectedCount;
        uint8_t expectedKind;
        float expectedValue;
    };
    // Each case fills all eight records with one kind byte and the same float in all six slots. A
    // negative count keeps no records, counts above eight are cut to eight, an unknown kind
    // becomes 0 and non-finite floats become 0.
    const Case cases[] = {
        {"negative count", 0xFFFFFFFF, 0, 0.25f, 0, 0, 0.0f},
        {"count nine", 9, 0, 0.25f, 8, 0, 0.25f},
        {"huge count", 0x7FFFFFFF, 1, 0.25f, 8, 1, 0.25f},
        {"unknown kind", 1, 7, 0.25f, 1, 0, 0.25f},
        {"infinite value", 1, 0, inf, 1, 0, 0.0f},
        {"NaN value", 1, 1, nan, 1, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes(228, '\0');
        PutInt(bytes, 0, c.count);
        for (int i = 0; i < 8; ++i) {
            bytes[4 + 28 * i] = static_cast<char>(c.kind);
            for (int f = 0; f < 6; ++f)
                PutFloat(bytes, 8 + 28 * i + 4 * f, c.value);
        }
        bool repaired = false;
        const THandleBlock block = THandleBlock::FromBytes(bytes, &repaired);
        // Every case holds at least one fault, so the flag must be set.
        EXPECT_TRUE(repaired);
        EXPECT_EQ(block.Count(), c.expectedCount);
        if (c.expectedCount > 0) {
            EXPECT_EQ(block.At(0).kind, c.expectedKind);
            EXPECT_EQ(block.At(0).xValue, c.expectedValue);
            // yMax is the last of the six floats, so this checks that the repair reaches the end
            // of the record.
            EXPECT_EQ(block.At(0).yMax, c.expectedValue);
        }
        // The first index past the kept count reads as an empty record.
        EXPECT_EQ(block.At(c.expectedCount), THandleRecord{});
        // What is kept writes back as a valid block.
        EXPECT_EQ(THandleBlock::FromBytes(block.ToBytes()), block);
    }
}

TEST(THandleBlock, ShortInputReadsAsZeros) {
    bool repaired = false;
    QByteArray bytes = Hex("01 00 00 00 01 00 00 00 00 00 00 3F"); // count 1, polar, radius 0.5, rest missing
    const THandleBlock block = THandleBlock::FromBytes(bytes, &repaired);
    EXPECT_TRUE(repaired);
    ASSERT_EQ(block.Count(), 1);
    EXPECT_EQ(block.At(0).kind, THandleRecord::Polar);
    EXPECT_FLOAT_EQ(block.At(0).Radius(), 0.5f);
    // The missing bytes, the angle included, are read as zero.
    EXPECT_EQ(block.At(0).Angle(), 0.0f);

    // An empty array counts as short input too: it gives no records and sets the flag.
    EXPECT_EQ(THandleBlock::FromBytes(QByteArray(), &repaired).Count(), 0);
    EXPECT_TRUE(repaired);
}
