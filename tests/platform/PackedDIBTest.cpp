#include "ImagingFixtures.h"

#include "platform/TPackedDIB.h"

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

TEST(PackedDIB, EveryDepthRoundTripsWithPaddedRowsAndItsPalette) {
    struct Case {
        int bits;
        int stride; // for a width of 5
        int palette;
    };
    for (const Case c : {Case{1, 4, 2}, Case{4, 4, 16}, Case{8, 8, 256}, Case{24, 16, 0}, Case{32, 20, 0}}) {
        SCOPED_TRACE(c.bits);
        TPackedDIB dib = TPackedDIB::Create(5, 3, c.bits);
        ASSERT_EQ(dib.Stride(), c.stride);
        ASSERT_EQ(dib.PaletteCount(), c.palette);
        EXPECT_EQ(dib.Bytes().size(), 40 + 4 * c.palette + 3 * c.stride);
        for (int i = 0; i < c.palette; ++i)
            dib.SetPaletteColor(i, qRgb(i, 255 - i, i / 2));
        for (int r = 0; r < 3; ++r)
            for (int b = 0; b < (5 * c.bits + 7) / 8; ++b)
                dib.MemoryRow(r)[b] = uchar(r * 31 + b * 7 + 1);

        EXPECT_EQ(TPackedDIB::FromBytes(dib.Bytes()), dib);
        const QByteArray bmp = dib.ToBmpFile();
        EXPECT_EQ(bmp.left(2), "BM");
        EXPECT_EQ(qFromLittleEndian<quint32>(bmp.constData() + 10), quint32(14 + 40 + 4 * c.palette));
        EXPECT_EQ(TPackedDIB::FromBmpFile(bmp), dib);
    }
}

TEST(PackedDIB, RowsAreStoredBottomUpWithTheirPaddingKept) {
    // 3 x 2 at 24 bits: 9 pixel bytes and 3 padding bytes per row, the bottom row first.
    const QByteArray pixels = Bytes({0,   0,   255, 0, 255, 0, 255, 0,   0,   0xEE, 0xEE, 0xEE,   // red green blue
                                     255, 255, 255, 0, 0,   0, 128, 128, 128, 0xEE, 0xEE, 0xEE}); // white black grey
    const TPackedDIB dib = TPackedDIB::FromBytes(RawHeader(3, 2, 24) + pixels);
    EXPECT_EQ(dib.Pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(dib.Pixel(2, 0), qRgb(128, 128, 128));
    EXPECT_EQ(dib.Pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(dib.Pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(dib.Bytes().mid(40), pixels);

    // Writing a pixel at the top lands in the last memory row.
    TPackedDIB made = Asymmetric3x2();
    EXPECT_EQ(made.Bytes().mid(40, 12), Bytes({0, 255, 255, 255, 255, 0, 255, 0, 255, 0, 0, 0}));
    EXPECT_EQ(made.Bytes().mid(52, 3), Bytes({0, 0, 255}));
    EXPECT_EQ(made.Header().biSizeImage, 24u);
}

TEST(PackedDIB, TopDownRowsAndTheOldCoreHeaderAreNormalised) {
    // Negative height: the first row in memory is the top one.
    const TPackedDIB topDown = TPackedDIB::FromBytes(RawHeader(1, -2, 24) + Bytes({255, 0, 0, 0, 0, 0, 255, 0}));
    EXPECT_EQ(topDown.Header().biHeight, 2);
    EXPECT_EQ(topDown.Pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(topDown.Pixel(0, 1), qRgb(255, 0, 0));

    // 12-byte header, three-byte palette entries: 2 x 1 at 1 bit, black then white.
    const QByteArray core = Bytes({12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 255, 255, 255, 0x40, 0, 0, 0});
    const TPackedDIB fromCore = TPackedDIB::FromBytes(core);
    EXPECT_EQ(fromCore.Header().biSize, 40u);
    EXPECT_EQ(fromCore.PaletteCount(), 2);
    EXPECT_EQ(fromCore.Pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(fromCore.Pixel(1, 0), qRgb(255, 255, 255));
}

TEST(PackedDIB, ShortPalettesAreHonouredAndIndicesBeyondThemAreBlack) {
    // 4 bits with three colours; the pixels use indices 0, 1, 2 and 9.
    const QByteArray palette = Bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});
    const TPackedDIB dib = TPackedDIB::FromBytes(RawHeader(4, 1, 4, 0, 3) + palette + Bytes({0x01, 0x29, 0, 0}));
    EXPECT_EQ(dib.PaletteCount(), 3);
    EXPECT_EQ(dib.Pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(dib.Pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(dib.Pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(dib.Pixel(3, 0), qRgb(0, 0, 0));
    EXPECT_EQ(dib.Bytes().size(), 40 + 12 + 4);
}

TEST(PackedDIB, RunLengthEncodedPixelsAreExpanded) {
    // RLE8, 4 x 3, ten palette entries. Bottom row: a run of 5 clipped to the width. Middle row:
    // a literal run of three (padded) and a run of one. Top row: a move one to the right, a run
    // of two, end of bitmap.
    const QByteArray codes = Bytes({5, 5, 0, 0,                   // row 0
                                    0, 3, 1, 2, 3, 0, 1, 7, 0, 0, // row 1
                                    0, 2, 1, 0, 2, 9, 0, 1});     // row 2
    const TPackedDIB rle8 = TPackedDIB::FromBytes(RawHeader(4, 3, 8, 1, 10) + QByteArray(40, '\0') + codes);
    EXPECT_EQ(rle8.Header().biCompression, 0u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rle8.ScanLine(0)), 4), Bytes({0, 9, 9, 0}));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rle8.ScanLine(1)), 4), Bytes({1, 2, 3, 7}));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rle8.ScanLine(2)), 4), Bytes({5, 5, 5, 5}));

    // RLE4, 5 x 1: a literal run of three nibbles, then a run alternating D and E.
    const TPackedDIB rle4 =
        TPackedDIB::FromBytes(RawHeader(5, 1, 4, 2) + QByteArray(64, '\0') + Bytes({0, 3, 0xAB, 0xC0, 2, 0xDE, 0, 1}));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rle4.ScanLine(0)), 3), Bytes({0xAB, 0xCD, 0xE0}));

    // A literal run that claims more bytes than are left.
    EXPECT_EQ(ImagingErrorOf([&] {
                  TPackedDIB::FromBytes(RawHeader(8, 1, 8, 1, 1) + QByteArray(4, '\0') + Bytes({0, 5, 1, 2}));
              }),
              ImagingErrorCode::Truncated);
}

TEST(PackedDIB, BitFieldsAndSixteenBitsBecomePlainDepths) {
    // 16 bits 5-6-5: red, green, blue.
    const QByteArray masks565 = Le32Bytes(0xF800) + Le32Bytes(0x07E0) + Le32Bytes(0x001F);
    const TPackedDIB rgb565 =
        TPackedDIB::FromBytes(RawHeader(3, 1, 16, 3) + masks565 + Bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0}));
    EXPECT_EQ(rgb565.BitCount(), 24);
    EXPECT_EQ(rgb565.Pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(rgb565.Pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(rgb565.Pixel(2, 0), qRgb(0, 0, 255));

    // 16 bits without bit fields are 5-5-5: 0x7C00 is full red.
    const TPackedDIB rgb555 = TPackedDIB::FromBytes(RawHeader(1, 1, 16) + Bytes({0x00, 0x7C, 0, 0}));
    EXPECT_EQ(rgb555.Pixel(0, 0), qRgb(255, 0, 0));

    // 32 bits in red, green, blue, alpha byte order, masks inside a 56-byte header.
    QByteArray v3 = RawHeader(1, 1, 32, 3);
    v3[0] = 56;
    v3 += Le32Bytes(0xFF) + Le32Bytes(0xFF00) + Le32Bytes(0xFF0000) + Le32Bytes(0xFF000000);
    const TPackedDIB rgba = TPackedDIB::FromBytes(v3 + Bytes({10, 20, 30, 40}));
    EXPECT_EQ(rgba.BitCount(), 32);
    EXPECT_EQ(rgba.Pixel(0, 0), qRgba(10, 20, 30, 40));
}

TEST(PackedDIB, BadAndHostileHeadersAreRefused) {
    struct Case {
        const char* what;
        QByteArray bytes;
        ImagingErrorCode code;
    };
    const QByteArray pixels2x2(16, '\0');
    const Case cases[] = {
        {"empty", QByteArray(), ImagingErrorCode::Truncated},
        {"header cut short", RawHeader(2, 2, 24).left(30), ImagingErrorCode::Truncated},
        {"unknown header size", Le32Bytes(41) + RawHeader(2, 2, 24).mid(4) + pixels2x2, ImagingErrorCode::BadHeader},
        {"zero width", RawHeader(0, 2, 24) + pixels2x2, ImagingErrorCode::BadHeader},
        {"zero height", RawHeader(2, 0, 24) + pixels2x2, ImagingErrorCode::BadHeader},
        {"100000 x 100000", RawHeader(100000, 100000, 24), ImagingErrorCode::TooLarge},
        {"7 bits", RawHeader(2, 2, 7) + pixels2x2, ImagingErrorCode::Unsupported},
        {"embedded JPEG", RawHeader(2, 2, 24, 4) + pixels2x2, ImagingErrorCode::Unsupported},
        {"RLE8 at 24 bits", RawHeader(2, 2, 24, 1) + pixels2x2, ImagingErrorCode::Unsupported},
        {"top-down RLE", RawHeader(2, -2, 8, 1, 1) + QByteArray(8, '\0'), ImagingErrorCode::Unsupported},
        {"300 colours at 8 bits", RawHeader(2, 2, 8, 0, 300) + QByteArray(1300, '\0'), ImagingErrorCode::BadHeader},
        {"palette cut short", RawHeader(2, 2, 8) + QByteArray(100, '\0'), ImagingErrorCode::Truncated},
        {"last row missing", RawHeader(2, 2, 24) + QByteArray(8, '\0'), ImagingErrorCode::Truncated},
        {"masks missing", RawHeader(2, 2, 16, 3) + QByteArray(4, '\0'), ImagingErrorCode::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImagingErrorOf([&] { TPackedDIB::FromBytes(c.bytes); }), c.code);
    }
    EXPECT_EQ(ImagingErrorOf([] { TPackedDIB::FromBmpFile("BM"); }), ImagingErrorCode::Truncated);
    EXPECT_EQ(ImagingErrorOf([] { TPackedDIB::Create(20000, 20000, 32); }), ImagingErrorCode::TooLarge);
    EXPECT_EQ(ImagingErrorOf([] { TPackedDIB::Create(2, 2, 16); }), ImagingErrorCode::InvalidArgument);
}

TEST(PackedDIB, BmpFilesUseTheirPixelOffset) {
    // A gap of four bytes between palette and pixels, as some writers leave.
    const QByteArray dib = RawHeader(1, 1, 8, 0, 2) + Bytes({0, 0, 0, 0, 0, 255, 0, 0}) + Bytes({9, 9, 9, 9});
    const TPackedDIB fromFile = TPackedDIB::FromBmpFile(BmpFile(dib + Bytes({1, 0, 0, 0}), 14 + 48 + 4));
    EXPECT_EQ(fromFile.Pixel(0, 0), qRgb(0, 255, 0));
    // An offset pointing into the headers is ignored in favour of the packed layout.
    const TPackedDIB badOffset =
        TPackedDIB::FromBmpFile(BmpFile(RawHeader(1, 1, 8, 0, 2) + Bytes({0, 0, 0, 0, 0, 255, 0, 0, 1, 0, 0, 0}), 20));
    EXPECT_EQ(badOffset.Pixel(0, 0), qRgb(0, 255, 0));
}
