/*
 * Tests the 24- and 32-bit pixel filters for lightness, contrast, intensity and gamma, for hue,
 * saturation and lightness, and for colouring. It also tests the size limit applied when a picture
 * is stored. Pictures are built with marker bytes in the row padding and in each 32-bit pixel's
 * fourth byte, each filter is wrapped as one callable type, and every case runs at both depths.
 * The tests cover exact pixel results, the identity case, untouched depths and empty pictures,
 * parameter checks that run before any pixel changes, and the percentages reported once per row.
 */
#include "pictures/PictureFilters.h"
#include "pictures/TQDDib.h"
#include "platform/ImagingError.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bgr& c) {
    return os << "(b " << c.b << ", g " << c.g << ", r " << c.r << ")";
}

// A picture of the given depth whose every pixel is the colour; padding and fourth bytes are
// filled with markers so the tests see whether a filter touches them.
TPackedDIB Filled(int width, int height, int bits, Bgr color) {
    // Each row's full stride is set to the marker 0x5A before the pixels are written, so bytes
    // past the last pixel keep the marker.
    TPackedDIB dib = TPackedDIB::Create(width, height, bits);
    for (int row = 0; row < height; ++row) {
        uchar* p = dib.MemoryRow(row);
        std::fill(p, p + dib.Stride(), uchar(0x5A));
        for (int x = 0; x < width; ++x) {
            // bits / 8 is the byte width of a pixel, 3 or 4; only the first three bytes, blue,
            // green and red, are written.
            uchar* q = p + x * (bits / 8);
            q[0] = uchar(color.b), q[1] = uchar(color.g), q[2] = uchar(color.r);
        }
    }
    return dib;
}

Bgr At(const TPackedDIB& dib, int x, int row) {
    const uchar* p = dib.MemoryRow(row) + x * (dib.BitCount() / 8);
    return {p[0], p[1], p[2]};
}

using Filter = std::function<void(TPackedDIB&, const TFilterProgress&)>;

Filter HKIG(double l, double c, double i, double g) {
    return [=](TPackedDIB& d, const TFilterProgress& p) { AdjustHKIG(d, p, l, c, i, g); };
}
Filter HSL(double h, double s, double l) {
    return [=](TPackedDIB& d, const TFilterProgress& p) { AdjustHSL(d, p, h, s, l); };
}
Filter Tint(double s, double h) {
    return [=](TPackedDIB& d, const TFilterProgress& p) { Colorize(d, p, s, h); };
}

} // namespace

TEST(PictureFilters, PixelCasesAtBothDepthsKeepPaddingAndFourthByte) {
    struct Case {
        const char* name;
        Filter filter;
        Bgr in, out;
    };
    const Case cases[] = {
        {"neutral", HKIG(0, 0, 0, 1), {17, 128, 254}, {17, 128, 254}},
        {"contrast 1", HKIG(0, 1, 0, 1), {127, 128, 129}, {0, 128, 255}},
        {"contrast 1 ends", HKIG(0, 1, 0, 1), {0, 255, 1}, {0, 255, 0}},
        {"contrast -1", HKIG(0, -1, 0, 1), {0, 255, 128}, {127, 129, 128}},
        {"lightness 1", HKIG(1, 0, 0, 1), {0, 77, 200}, {255, 255, 255}},
        {"lightness 0.1", HKIG(0.1, 0, 0, 1), {0, 100, 240}, {26, 126, 255}},
        {"intensity -1", HKIG(0, 0, -1, 1), {255, 77, 200}, {0, 0, 0}},
        {"intensity 0.5", HKIG(0, 0, 0.5, 1), {100, 200, 1}, {150, 255, 2}},
        {"gamma 2", HKIG(0, 0, 0, 2), {64, 0, 255}, {128, 0, 255}},
        {"hue half turn: red to cyan", HSL(0.5, 0, 0), {0, 0, 255}, {255, 255, 0}},
        {"hue none", HSL(0, 0, 0), {90, 200, 10}, {90, 200, 10}},
        {"hue third turn: red to green", HSL(1.0 / 3, 0, 0), {0, 0, 255}, {0, 255, 0}},
        {"saturation -1", HSL(0, -1, 0), {90, 200, 10}, {105, 105, 105}},
        {"lightness +1", HSL(0.2, 0, 1), {90, 200, 10}, {255, 255, 255}},
        {"grey is mean", Tint(0, 0.1), {91, 200, 10}, {100, 100, 100}},
        {"tint red", Tint(1, 0), {128, 128, 128}, {1, 1, 255}},
        {"tint black stays", Tint(1, 0.6), {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int bits : {24, 32}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << bits << " bits");
            // Width 3 leaves 3 padding bytes per row at 24 bits.
            TPackedDIB dib = Filled(3, 2, bits, c.in);
            // A null progress callback is passed and must be accepted.
            c.filter(dib, nullptr);
            for (int row = 0; row < 2; ++row) {
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(At(dib, x, row), c.out);
                // At 24 bits a 3-pixel row uses 9 bytes and is padded to 12, so bytes 9 to 11 must
                // still be the marker.
                if (bits == 24)
                    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(dib.MemoryRow(row)) + 9, 3), "\x5A\x5A\x5A");
                else
                    EXPECT_EQ(dib.MemoryRow(row)[3], 0x5A);
            }
        }
    }
}

TEST(PictureFilters, NeutralTableKeepsEveryByte) {
    TPackedDIB dib = TPackedDIB::Create(256, 1, 24);
    for (int i = 0; i < 256; ++i)
        dib.MemoryRow(0)[3 * i] = dib.MemoryRow(0)[3 * i + 1] = dib.MemoryRow(0)[3 * i + 2] = uchar(i);
    const TPackedDIB before = dib;
    AdjustHKIG(dib, nullptr, 0, 0, 0, 1);
    EXPECT_EQ(dib, before);
    AdjustHSL(dib, nullptr, 0, 0, 0);
    EXPECT_EQ(dib, before);
}

TEST(PictureFilters, OtherDepthsAndEmptyPicturesAreLeftAlone) {
    for (int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        TPackedDIB dib = TPackedDIB::Create(5, 3, bits);
        dib.MemoryRow(1)[0] = 0x33;
        const TPackedDIB before = dib;
        int calls = 0;
        // Counts progress calls, to show that an unsupported depth reports no progress at all.
        const TFilterProgress count = [&](int) { ++calls; };
        AdjustHKIG(dib, count, 0.5, 0.5, 0.5, 2);
        AdjustHSL(dib, count, 0.5, 0.5, 0.5);
        Colorize(dib, count, 0.5, 0.5);
        EXPECT_EQ(dib, before);
        EXPECT_EQ(calls, 0);
    }
    TPackedDIB empty;
    // A default picture is empty and goes through the filter without error.
    AdjustHKIG(empty, nullptr, 0.5, 0, 0, 1);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(PictureFilters, ParametersOutOfRangeThrowAndChangeNothing) {
    struct Case {
        double l, c, i, g;
        const char* message;
    };
    const Case cases[] = {
        {1.01, 0, 0, 1, "prozHelligkeit außerhalb von -1..1"},
        {0, -1.5, 0, 1, "prozKontrast außerhalb von -1..1"},
        {0, 0, 2, 1, "prozIntensitaet außerhalb von -1..1"},
        {0, 0, 0, 0.00005, "gamma außerhalb von 0,0001..100"},
        {0, 0, 0, 101, "gamma außerhalb von 0,0001..100"},
        {0, 0, 0, std::nan(""), "gamma außerhalb von 0,0001..100"},
    };
    for (const Case& c : cases) {
        TPackedDIB dib = Filled(2, 2, 24, {1, 2, 3});
        const TPackedDIB before = dib;
        try {
            AdjustHKIG(dib, nullptr, c.l, c.c, c.i, c.g);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const TImagingError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // The parameters are checked before any pixel is written, so a refused call leaves the
        // picture byte for byte as before.
        EXPECT_EQ(dib, before);
    }
    // The range ends themselves are valid.
    TPackedDIB dib = Filled(1, 1, 24, {1, 2, 3});
    AdjustHKIG(dib, nullptr, -1, 1, -1, 0.0001);
    AdjustHKIG(dib, nullptr, 1, -1, 1, 100);
}

TEST(PictureFilters, ProgressPerRowIncludingOnePixelPictures) {
    struct Case {
        int width, height, bits;
        std::vector<int> expected;
    };
    // Each case lists the exact percentages every filter must report, one per row; a one-row
    // picture reports only 100.
    const Case cases[] = {
        {5, 3, 24, {0, 50, 100}}, {2, 3, 32, {0, 40, 80}}, {1, 1, 24, {100}},
        {1, 1, 32, {100}},        {7, 1, 24, {100}},       {1, 2, 32, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        for (const Filter& f : {HKIG(0.1, 0, 0, 1), HSL(0.1, 0, 0), Tint(0, 0)}) {
            TPackedDIB dib = Filled(c.width, c.height, c.bits, {200, 100, 50});
            std::vector<int> seen;
            f(dib, [&](int percent) { seen.push_back(percent); });
            EXPECT_EQ(seen, c.expected);
            // Each filter's settings here change the test colour, which shows the pixels were
            // processed and not only the progress reported.
            EXPECT_NE(At(dib, 0, 0), (Bgr{200, 100, 50}));
        }
    }
}

TEST(QDDib, LargePicturesAreReducedOnEntry) {
    TQDDib holder;
    int changes = 0;
    holder.OnChange = [&] { ++changes; };
    holder.SetDIB(TPackedDIB::Create(300, 200, 24));
    EXPECT_EQ(holder.Width(), 300);
    EXPECT_EQ(holder.Height(), 200);
    // 2300 × 2300 × 3 bytes is above the limit: a square of about the limit's size instead.
    holder.SetDIB(TPackedDIB::Create(2300, 2300, 24));
    EXPECT_EQ(holder.Width(), 2251);
    EXPECT_EQ(holder.Height(), 2251);
    EXPECT_EQ(holder.DIB().Width(), 2251);
    EXPECT_EQ(holder.BitCount(), 24);
    holder.SetDIB({});
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_EQ(holder.Width(), 0);
    // OnChange fires once for each of the three SetDIB calls, including the reduced picture and
    // the empty one.
    EXPECT_EQ(changes, 3);
}
