/*
 * Checks TFillData's fill description: its defaults, the exact stream layout of each fill kind,
 * byte-identical round trips, loading of an older block without a band count, palette repair on
 * load, rejection of damaged blocks with the object left unchanged, angle normalisation, the dirty
 * flag that marks the cached raster stale, raster sizing, and copying. Streams are built from hex
 * text and compared byte for byte, so these tests pin the stored format.
 */
#include "render/TFillData.h"
#include "common/TestSupport.h"
#include "platform/TValueStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Serialises into a fresh stream and returns all of its bytes, so a test can compare the whole
// block with hex text.
QByteArray Save(const TFillData& fill) {
    TValueStream s;
    fill.SaveToStream(s);
    return s.TakeData();
}

// A gradient with every setting moved off its default and three palette stops after Add. It is the
// known state that must survive a failing load, and the source for copies.
TFillData GradientFill() {
    TFillData f;
    f.SetKind(TFillData::KindGradient);
    f.SetGradientType(gtRect);
    f.Palette().Add(30, 0x0000FF);
    f.Palette().SetSteps(40);
    f.SetAbstandX(0.25f);
    f.SetAbstandY(-0.125f);
    f.SetWinkel(30);
    f.SetRandabstand(0.1f);
    return f;
}

} // namespace

// A fresh fill has no kind and a two-stop black-to-white palette with 256 bands. It starts dirty,
// so the first raster request builds a raster.
TEST(TFillData, Defaults) {
    TFillData f;
    EXPECT_EQ(f.FillKind(), TFillData::KindNone);
    EXPECT_EQ(f.Color(), 0x00FF0000u);
    EXPECT_EQ(f.GradientType(), gtLinear);
    EXPECT_EQ(f.Palette().Count(), 2);
    EXPECT_EQ(f.Palette().Steps(), 256);
    EXPECT_EQ(f.Palette().GetColor(0), 0x000000u);
    EXPECT_EQ(f.Palette().GetColor(255), 0xFFFFFFu);
    EXPECT_TRUE(f.Dirty());
}

TEST(TFillData, BlockLayoutOfEachKind) {
    TFillData none;
    // Every block starts with the same version word and then the kind. The none kind ends right
    // there, and solid adds only its colour, written little-endian.
    EXPECT_EQ(Save(none), Hex("65000000 00000000"));

    TFillData solid;
    solid.SetKind(TFillData::KindSolid);
    solid.SetColor(0x00123456);
    EXPECT_EQ(Save(solid), Hex("65000000 01000000 56341200"));

    TFillData gradient;
    gradient.SetKind(TFillData::KindGradient);
    gradient.SetGradientType(gtRadial);
    gradient.SetAbstandX(0.5f);
    gradient.SetWinkel(90);
    // The gradient block holds the type, the stop count, each stop's position and colour, four
    // floats for offsets, angle and margin, and finally the band count. The stop with position 100
    // and white comes from the default palette.
    EXPECT_EQ(Save(gradient), Hex("65000000 02000000 01000000"
                                  "02000000 00000000 00000000 64000000 FFFFFF00"
                                  "0000003F 00000000 0000B442 00000000"
                                  "00010000"));

    TFillData bitmap;
    bitmap.SetKind(TFillData::KindBitmap);
    bitmap.SetBitmapMode(TFillData::BitmapTile);
    bitmap.SetBitmapBytes("BMxyz");
    // The bitmap block is the mode, the byte length and then the raw bytes, unchanged.
    EXPECT_EQ(Save(bitmap), Hex("65000000 03000000 01000000 05000000 424D78797A"));
}

TEST(TFillData, EveryKindRoundTripsByteForByte) {
    std::vector<TFillData> fills(4);
    fills[1].SetKind(TFillData::KindSolid);
    fills[1].SetColor(0x00ABCDEF);
    fills[2] = GradientFill();
    fills[3].SetKind(TFillData::KindBitmap);
    // The explicit length of 30 keeps the embedded zero byte, where a plain C string would stop.
    fills[3].SetBitmapBytes(QByteArray("BM\0\x01\x02garbage is kept as it is", 30));

    for (const TFillData& original : fills) {
        const QByteArray bytes = Save(original);
        // The four extra tail bytes show the loader reads exactly its own block and no further.
        TValueStream in(bytes + "tail");
        TFillData loaded;
        loaded.LoadFromStream(in);
        EXPECT_EQ(in.BytesLeft(), 4) << "the block must consume exactly its own bytes";
        EXPECT_TRUE(loaded == original);
        EXPECT_EQ(Save(loaded), bytes);
        EXPECT_TRUE(loaded.Dirty());
    }
}

TEST(TFillData, OldBlockKeepsTheBandCountItHad) {
    // Version 100: no band count after the four floats.
    TValueStream in(Hex("64000000 02000000 00000000"
                        "02000000 00000000 FF000000 64000000 00FF0000"
                        "00000000 00000000 00000000 00000000"));
    TFillData f;
    // A band count set before loading survives, because the older layout stores none.
    f.Palette().SetSteps(17);
    f.LoadFromStream(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(f.Palette().Steps(), 17);
    EXPECT_EQ(f.Palette().Items(1)->Color(), 0x0000FF00u);
}

TEST(TFillData, LoadedPaletteIsRepaired) {
    // One stop at 40 %: a black stop is added, the stops sorted and the ends pinned to 0 and 100.
    TValueStream in(Hex("65000000 02000000 00000000"
                        "01000000 28000000 FF000000"
                        "00000000 00000000 00000000 00000000 10000000"));
    TFillData f;
    f.LoadFromStream(in);
    ASSERT_EQ(f.Palette().Count(), 2);
    EXPECT_EQ(f.Palette().Items(0)->Position(), 0);
    EXPECT_EQ(f.Palette().Items(0)->Color(), 0u); // the added stop sorts first (position 0 < 40)
    EXPECT_EQ(f.Palette().Items(1)->Position(), 100);
    EXPECT_EQ(f.Palette().Items(1)->Color(), 0xFFu);

    // Unsorted stops come out sorted, the end stops pinned.
    TValueStream unsorted(Hex("65000000 02000000 00000000"
                              "03000000 50000000 03000000 0A000000 01000000 5A000000 02000000"
                              "00000000 00000000 00000000 00000000 10000000"));
    // The same object is reloaded, and the result has three stops rather than five, so a load
    // replaces the previous palette instead of adding to it.
    f.LoadFromStream(unsorted);
    ASSERT_EQ(f.Palette().Count(), 3);
    EXPECT_EQ(f.Palette().Items(0)->Position(), 0);
    EXPECT_EQ(f.Palette().Items(0)->Color(), 1u);
    EXPECT_EQ(f.Palette().Items(1)->Position(), 80);
    EXPECT_EQ(f.Palette().Items(2)->Position(), 100);
    EXPECT_EQ(f.Palette().Items(2)->Color(), 2u);

    // An inner stop past 100 % is held to 100 before sorting, so saving and loading again keep it.
    TValueStream wild(Hex("65000000 02000000 00000000"
                          "03000000 00000000 00000000 E8030000 FF000000 64000000 FFFFFF00"
                          "00000000 00000000 00000000 00000000 10000000"));
    f.LoadFromStream(wild);
    ASSERT_EQ(f.Palette().Count(), 3);
    EXPECT_EQ(f.Palette().Items(1)->Position(), 100);
    EXPECT_EQ(f.Palette().Items(1)->Color(), 0xFFu);
    // Saving and reloading must give an equal fill, which shows the clamped palette is already in
    // the form a load produces.
    TValueStream saved;
    f.SaveToStream(saved);
    TValueStream reread(saved.Data());
    TFillData again;
    again.LoadFromStream(reread);
    EXPECT_TRUE(again == f);
}

// Each case cuts or corrupts one field. The loader must throw EStreamError and leave the target
// exactly as it was, which the equality check after each throw confirms.
TEST(TFillData, DamagedBlocksFailAndChangeNothing) {
    const char* const floats = "00000000 00000000 00000000 00000000";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated header", Hex("65000000 0200")},
        {"unknown kind", Hex("65000000 07000000")},
        {"negative kind", Hex("65000000 FFFFFFFF")},
        {"unknown gradient type", Hex("65000000 02000000 09000000")},
        {"negative stop count", Hex("65000000 02000000 00000000 FFFFFFFF")},
        {"huge stop count", Hex("65000000 02000000 00000000 FFFFFF7F")},
        {"stop count past the end", Hex("65000000 02000000 00000000 03000000 00000000 00000000")},
        {"missing floats", Hex("65000000 02000000 00000000 00000000")},
        {"negative band count", Hex("65000000 02000000 00000000 00000000") + Hex(floats) + Hex("FFFFFFFF")},
        {"band count below 0", Hex("65000000 02000000 00000000 00000000") + Hex(floats) + Hex("00000080")},
        {"band count above the limit", Hex("65000000 02000000 00000000 00000000") + Hex(floats) + Hex("01000100")},
        {"missing band count", Hex("65000000 02000000 00000000 00000000") + Hex(floats)},
        {"bad bitmap mode", Hex("65000000 03000000 00010000 00000000")},
        {"negative bitmap size", Hex("65000000 03000000 00000000 FEFFFFFF")},
        {"bitmap past the end", Hex("65000000 03000000 00000000 10000000 424D")},
        {"huge bitmap", Hex("65000000 03000000 00000000 FFFFFF7F 424D")},
    };
    // Starting from a non-default gradient makes any partial write visible to that equality check.
    const TFillData before = GradientFill();
    for (const auto& c : cases) {
        TFillData f = before;
        TValueStream in(c.bytes);
        EXPECT_THROW(f.LoadFromStream(in), EStreamError) << c.name;
        EXPECT_TRUE(f == before) << c.name;
    }
}

// A band count of 0 is accepted: GetColor then returns 0, and every gradient type still renders a
// non-null image that is white at its centre.
TEST(TFillData, BandCountZeroLoadsAndPaintsNothing) {
    TValueStream in(Hex("65000000 02000000 00000000"
                        "02000000 00000000 00000000 64000000 FFFFFF00"
                        "00000000 00000000 00000000 00000000 00000000"));
    TFillData f;
    f.LoadFromStream(in);
    EXPECT_EQ(f.Palette().Steps(), 0);
    EXPECT_EQ(f.Palette().GetColor(5), 0u);
    for (TGradienttyp type : {gtLinear, gtRadial, gtKegel, gtRect}) {
        f.SetGradientType(type);
        const QImage image = f.RenderGradient(QSize(40, 30), 1);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(20, 15), qRgb(255, 255, 255)) << int(type);
    }
}

// Angles wrap into 0..360 with 360 itself kept, so positive multiples of 360 give 360 while -360
// gives 0. NaN and infinity become 0.
TEST(TFillData, WinkelIsKeptWithin0To360) {
    const struct {
        float in, out;
    } cases[] = {{-30, 330},
                 {725, 5},
                 {360, 360},
                 {720, 360},
                 {-360, 0},
                 {0, 0},
                 {359.5f, 359.5f},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases) {
        TFillData f;
        f.SetWinkel(c.in);
        EXPECT_FLOAT_EQ(f.Winkel(), c.out) << c.in;
    }
    TFillData f;
    f.SetWinkel(1e30f); // must not step by 360 for ever
    EXPECT_GE(f.Winkel(), 0);
    EXPECT_LE(f.Winkel(), 360);
}

// fresh builds a raster to clear the dirty flag, and each change must then set the flag again.
// Every palette edit counts, whether made through the palette or by replacing it.
TEST(TFillData, ChangesMarkTheRasterStale) {
    TFillData f = GradientFill();
    const auto fresh = [&] {
        f.ScreenRaster(QSize(100, 50));
        EXPECT_FALSE(f.Dirty());
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"kind", [&] { f.SetKind(TFillData::KindGradient); }},
        {"type", [&] { f.SetGradientType(gtRadial); }},
        {"offset x", [&] { f.SetAbstandX(0.1f); }},
        {"offset y", [&] { f.SetAbstandY(0.1f); }},
        {"angle", [&] { f.SetWinkel(10); }},
        {"margin", [&] { f.SetRandabstand(0.2f); }},
        {"stop added", [&] { f.Palette().Add(60, 0x00FF00); }},
        {"stop colour", [&] { f.Palette().Items(0)->SetColor(0x123456); }},
        {"band count", [&] { f.Palette().SetSteps(12); }},
        {"palette copied", [&] { f.SetPalette(TGradientpalette()); }},
    };
    for (const auto& [name, change] : changes) {
        fresh();
        change();
        EXPECT_TRUE(f.Dirty()) << name;
    }
    fresh();
    f.SetColor(0x00FF00); // the solid colour is not part of the raster
    EXPECT_FALSE(f.Dirty());
}

// For a linear gradient the raster's long side is 512 and the short side follows the target's
// aspect: 100 x 300 gives 512 * 100 / 300, about 171. Radial uses a 256 square whatever the
// aspect, and an empty target gives a null image.
TEST(TFillData, ScreenRasterFollowsTheTargetAspect) {
    TFillData f = GradientFill();
    f.SetGradientType(gtLinear);
    EXPECT_EQ(f.ScreenRaster(QSize(200, 100)).size(), QSize(512, 256));
    EXPECT_EQ(f.ScreenRaster(QSize(100, 300)).size(), QSize(171, 512));
    f.SetGradientType(gtRadial);
    EXPECT_EQ(f.ScreenRaster(QSize(30, 30)).size(), QSize(256, 256));
    EXPECT_TRUE(f.ScreenRaster(QSize(0, 30)).isNull());
}

// Assign and copy assignment both carry over the kind, the bitmap and the palette. The palette is
// an independent copy, so moving one stop of the copy leaves the source unequal to it. Switching a
// fill to solid clears its bitmap bytes.
TEST(TFillData, AssignCopiesEverythingAndSolidDropsTheBitmap) {
    TFillData bitmap;
    bitmap.SetKind(TFillData::KindBitmap);
    bitmap.SetBitmapBytes("BM1234");
    bitmap.SetBitmapMode(TFillData::BitmapTile);

    TFillData copy;
    copy.Assign(bitmap);
    EXPECT_TRUE(copy == bitmap);
    EXPECT_EQ(Save(copy), Save(bitmap));

    copy = GradientFill();
    EXPECT_TRUE(copy == GradientFill());
    EXPECT_FALSE(copy == bitmap);
    copy.Palette().Items(1)->SetPosition(31); // the copy has its own palette
    EXPECT_FALSE(copy == GradientFill());

    bitmap.SetKind(TFillData::KindSolid);
    EXPECT_TRUE(bitmap.BitmapBytes().isEmpty());
}
