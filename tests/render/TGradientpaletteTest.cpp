#include "render/TGradientpalette.h"

#include "base/TMyMemIniFile.h"
#include "platform/ColorRef.h"
#include "platform/Rounding.h"
#include "render/TRGBHSL.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

uint32_t Grey(int v) {
    return MakeColorRef(v, v, v);
}

} // namespace

TEST(GdiMulDiv, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(GdiMulDiv(255, 50, 100), 128); // 127.5
    EXPECT_EQ(GdiMulDiv(-255, 50, 100), -128);
    EXPECT_EQ(GdiMulDiv(254, 128, 255), 127); // 127.498
    EXPECT_EQ(GdiMulDiv(7, 3, 0), -1);
    EXPECT_EQ(GdiMulDiv(2000000000, 2000000000, 1), INT32_MAX);
}

TEST(TGradientpalette, DefaultBandsRunSmoothlyFromBlackToWhite) {
    TGradientpalette p;
    EXPECT_EQ(p.GetColor(0), Grey(0));
    EXPECT_EQ(p.GetColor(255), Grey(255));
    // Band 128 is table entry MulDiv(254, 128, 255) = 127, where smoothstep(127/254) rounds to 128.
    EXPECT_EQ(p.GetColor(128), Grey(128));
    // Smoothstep is flat at the ends: entry 10 is 255 * w(10/254) = 1.16 -> 1, not the linear 10.
    EXPECT_EQ(p.ColorTable(0)[10], Grey(1));
    // Band indices are held to the band range.
    EXPECT_EQ(p.GetColor(-5), Grey(0));
    EXPECT_EQ(p.GetColor(1000), Grey(255));
}

TEST(TGradientpalette, BandCountsPickTableEntries) {
    TGradientpalette p;
    const auto table = p.ColorTable(0);
    p.SetSteps(3);
    EXPECT_EQ(p.GetColor(1), table[127]);
    p.SetSteps(1);
    EXPECT_EQ(p.GetColor(0), table[0]);
    p.SetSteps(0); // no bands: no division by zero, the table start
    EXPECT_EQ(p.GetColor(0), table[0]);
    const auto bands = p.BandColors(5, 0);
    ASSERT_EQ(bands.size(), 5u);
    EXPECT_EQ(bands[2], table[127]);
    EXPECT_EQ(bands[4], table[254]);
    EXPECT_TRUE(p.BandColors(0, 0).empty());
}

TEST(TGradientpalette, MarginHoldsTheEndColours) {
    TGradientpalette p;
    p.Items(0)->SetColor(0x0000FF);
    p.Items(1)->SetColor(0xFF0000);
    const auto t = p.ColorTable(0.2);
    for (int i = 0; i <= 51; ++i)
        ASSERT_EQ(t[size_t(i)], 0x0000FFu) << i;
    for (int i = 204; i <= 254; ++i)
        ASSERT_EQ(t[size_t(i)], 0xFF0000u) << i;
    // The ramp runs between them only.
    EXPECT_EQ(t[127],
              MakeColorRef(RoundHalfEven(255 - 255 * Smooth(76 / 153.0)), 0, RoundHalfEven(255 * Smooth(76 / 153.0))));

    p.SetMargin(0.6);
    EXPECT_DOUBLE_EQ(p.Margin(), 0.49);
    p.SetMargin(-1);
    EXPECT_DOUBLE_EQ(p.Margin(), 0);
}

TEST(TGradientpalette, StopsAtOnePlaceGiveTheirMidpoint) {
    // With a margin both 100 % stops land on entry MulDiv(251, 100, 100) + 2 = 253; being the last
    // pair, nothing paints over their midpoint.
    TGradientpalette p;
    p.Items(1)->SetColor(0x0000FF);
    p.Add(100, 0xFF0000);
    ASSERT_EQ(p.Items(2)->Color(), 0xFF0000u); // ties keep their order
    const auto t = p.ColorTable(0.01);
    // red 255 + Round(-127.5) = 127 and blue 0 + Round(127.5) = 128 (halves to even)
    EXPECT_EQ(t[253], MakeColorRef(127, 0, 128));
    EXPECT_EQ(t[254], 0xFF0000u);
    // Without a margin the second 100 % stop maps past the table and the ramp ends in red.
    EXPECT_EQ(p.ColorTable(0)[254], 0x0000FFu);
}

TEST(TGradientpalette, InnerStopsShapeTheRamp) {
    TGradientpalette p;
    p.Add(50, 0x0000FF);
    const auto t = p.ColorTable(0);
    EXPECT_EQ(t[128], 0x0000FFu); // MulDiv(255, 50, 100) = 128
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[254], 0xFFFFFFu);
    // Half way from the red stop to white: smoothstep(0.5) = 0.5 on each channel.
    const int mid = 128 + (254 - 128) / 2;
    EXPECT_EQ(t[size_t(mid)], MakeColorRef(255, 128, 128));
}

TEST(TGradientpalette, KeepsStopsSortedAndNotifiesOnChange) {
    TGradientpalette p;
    int notified = 0;
    p.OnChange = [&] { ++notified; };
    TGradientEntry* a = p.Add(70, 1);
    TGradientEntry* b = p.Add(30, 2);
    EXPECT_EQ(p.Items(1), b);
    EXPECT_EQ(p.Items(2), a);
    a->SetPosition(10);
    EXPECT_EQ(p.Items(1), a);
    EXPECT_EQ(notified, 3);
    p.SetSteps(256); // unchanged: no notification
    p.SetMargin(0);
    EXPECT_EQ(notified, 3);
    p.Remove(a);
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(notified, 4);

    TGradientpalette other;
    other.Assign(p); // one notification at the end of the copy
    int copied = 0;
    other.OnChange = [&] { ++copied; };
    other.Assign(p);
    EXPECT_EQ(copied, 1);
    EXPECT_TRUE(other.SameStops(p));
}

TEST(TGradientpalette, ReadsStopsFromIniWithDefaultsAndRepair) {
    TMyMemIniFile ini;
    ini.LoadFromNarrowStream("[g]\nPalNumColor=3\nPalPos0=0\nPalColor0=255\nPalPos1=40\nPalColor2=65280\n");
    TGradientpalette p;
    p.LoadFromIni(ini, QStringLiteral("g"));
    // Stop 1 has no colour (white), stop 2 no position (0): sorted, then the ends pinned.
    ASSERT_EQ(p.Count(), 3);
    EXPECT_EQ(p.Items(0)->Color(), 255u);
    EXPECT_EQ(p.Items(1)->Color(), 65280u);
    EXPECT_EQ(p.Items(1)->Position(), 0);
    EXPECT_EQ(p.Items(2)->Color(), 0xFFFFFFu);
    EXPECT_EQ(p.Items(2)->Position(), 100);

    TMyMemIniFile out;
    p.SaveToIni(out, QStringLiteral("h"));
    EXPECT_EQ(out.ReadInteger(QStringLiteral("h"), QStringLiteral("PalNumColor"), 0), 3);
    EXPECT_EQ(out.ReadInteger(QStringLiteral("h"), QStringLiteral("PalColor1"), 0), 65280);

    ini.LoadFromNarrowStream("[big]\nPalNumColor=2000000000\n");
    p.LoadFromIni(ini, QStringLiteral("big")); // held to the stop limit, not a hang
    EXPECT_EQ(p.Count(), TGradientpalette::kMaxStops);
}

TEST(TRGBHSL, KnownColours) {
    const struct {
        uint32_t rgb;
        double h, s, l;
    } cases[] = {
        {MakeColorRef(255, 0, 0), 0, 1, 0.5},
        {MakeColorRef(0, 255, 0), 1.0 / 3, 1, 0.5},
        {MakeColorRef(0, 0, 255), 2.0 / 3, 1, 0.5},
        {MakeColorRef(255, 0, 255), 5.0 / 6, 1, 0.5},
        {MakeColorRef(128, 128, 128), 0, 0, 128 / 255.0},
        {MakeColorRef(255, 255, 255), 0, 0, 1},
        {MakeColorRef(64, 128, 192), 7.0 / 12, 0.5, 0.50196},
    };
    for (const auto& c : cases) {
        const TRGBHSL x(c.rgb);
        EXPECT_NEAR(x.Hue(), c.h, 1e-4) << std::hex << c.rgb;
        EXPECT_NEAR(x.Saturation(), c.s, 1e-2) << std::hex << c.rgb;
        EXPECT_NEAR(x.Lightness(), c.l, 1e-4) << std::hex << c.rgb;
    }
}

TEST(TRGBHSL, RoundTripsEveryColourOfAGrid) {
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 5) {
                const uint32_t c = MakeColorRef(r, g, b);
                TRGBHSL x(c);
                TRGBHSL y;
                y.SetHSL(x.Hue(), x.Saturation(), x.Lightness());
                ASSERT_EQ(y.ColorRef(), c) << r << ' ' << g << ' ' << b;
            }
}

TEST(TRGBHSL, GreyAndClamping) {
    TRGBHSL x;
    x.SetHSL(0.3, 0, 0.5);
    EXPECT_EQ(x.ColorRef(), MakeColorRef(128, 128, 128)); // Round(127.5) to even
    x.SetHSL(1.25, 2, -1);                                // hue wraps, the others are held to [0, 1]
    EXPECT_DOUBLE_EQ(x.Hue(), 0.25);
    EXPECT_EQ(x.ColorRef(), 0u);
    x.SetHSL(NAN, NAN, 0.5);
    EXPECT_EQ(x.ColorRef(), MakeColorRef(128, 128, 128));
}
