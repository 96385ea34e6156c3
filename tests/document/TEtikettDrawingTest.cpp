#include "document/TEtikett.h"

#include "render/TBmpScaleCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const QColor kWhite(Qt::white), kInk(Qt::black), kGrey(128, 128, 128), kCutGrey(64, 64, 64);

// A white bitmap at `pixelsPerMM` device units per millimetre.
struct Bitmap {
    TBmpScaleCanvas canvas;
    Bitmap(int width, int height, float pixelsPerMM = 1) : canvas(width, height) {
        canvas.SetPixelsPerMMX(pixelsPerMM);
        canvas.SetPixelsPerMMY(pixelsPerMM);
    }
    QColor At(int x, int y) { return canvas.Bitmap().pixelColor(x, y); }
    bool Near(int x, int y, const QColor& color, int radius = 1) {
        const QImage& image = canvas.Bitmap();
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (image.rect().contains(x + dx, y + dy) && image.pixelColor(x + dx, y + dy) == color) return true;
        return false;
    }
    int CountInRow(int y, const QColor& color) {
        int n = 0;
        for (int x = 0; x < canvas.Width(); ++x)
            n += At(x, y) == color;
        return n;
    }
};

void ExpectClose(const QColor& actual, const QColor& expected) {
    EXPECT_NEAR(actual.red(), expected.red(), 1);
    EXPECT_NEAR(actual.green(), expected.green(), 1);
    EXPECT_NEAR(actual.blue(), expected.blue(), 1);
}

void PlainLabel(TEtikett& sheet, float width, float height, float radius) {
    sheet.SetLabelWidth(width);
    sheet.SetLabelHeight(height);
    sheet.SetCornerRadius(radius);
}

} // namespace

TEST(TEtikettDrawing, ShadowIsTheLabelColourDarkenedAndOffset) {
    // Label colour 251, 251, 239 with saturation and lightness times 0.93.
    ExpectClose(TEtikett::ShadowColor(), QColor(243, 243, 212));

    TEtikett sheet;
    PlainLabel(sheet, 70, 36, 2.5);
    Bitmap b(300, 160, 4);
    EXPECT_EQ(sheet.LabelRect(b.canvas), TRect(0, 0, 280, 144));
    sheet.DrawBackground(b.canvas, true);
    const QColor shadow = TEtikett::ShadowColor();
    EXPECT_EQ(b.At(140, 72), kWhite);
    EXPECT_EQ(b.At(140, 0), kInk);
    EXPECT_EQ(b.At(280, 72), kInk);
    EXPECT_EQ(b.At(281, 72), shadow); // two units right and down
    EXPECT_EQ(b.At(140, 145), shadow);
    EXPECT_EQ(b.At(284, 72), kWhite);
    EXPECT_EQ(b.At(1, 1), kWhite); // the 2.5 mm corner stays open

    Bitmap flat(300, 160, 4);
    sheet.DrawBackground(flat.canvas, false);
    EXPECT_EQ(flat.At(281, 72), kWhite);
    EXPECT_FALSE(sheet.OutlineRegion(flat.canvas).has_value());
}

TEST(TEtikettDrawing, TheSheetsDisplayStateReachesTheBackground) {
    TEtikett landscape;
    PlainLabel(landscape, 70, 36, 0);
    landscape.SetLandscape(1);
    Bitmap wide(100, 100);
    EXPECT_EQ(landscape.LabelRect(wide.canvas), TRect(0, 0, 36, 70));
    landscape.DrawOutline(wide.canvas);
    EXPECT_EQ(wide.At(20, 70), kInk);
    EXPECT_EQ(wide.At(50, 20), kWhite);

    TEtikett cd;
    cd.SetName(QStringLiteral("VM-7101 CD-Etiketten"));
    Bitmap normal(212, 299), turned(212, 299);
    cd.DrawOutline(normal.canvas);
    cd.SetShowTurned(true);
    cd.DrawOutline(turned.canvas);
    // The outer edge of the first ring, turned through the page centre (148, 230).
    EXPECT_TRUE(turned.Near(92, 230, kGrey));
    EXPECT_FALSE(normal.Near(92, 230, kGrey));

    TEtikett card;
    card.SetName(QStringLiteral("VM-7202"));
    PlainLabel(card, 86, 108, 0);
    Bitmap fine(10, 10, 10); // the 1 mm fold needs more than one unit per millimetre
    const auto region = card.OutlineRegion(fine.canvas);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(region->Contains(430, 200));
    EXPECT_FALSE(region->Contains(430, 540));
}

TEST(TEtikettDrawing, SheetShowsThePageAndEveryCell) {
    TEtikett sheet;
    PlainLabel(sheet, 80, 40, 0);
    sheet.SetCountX(2);
    sheet.SetCountY(3);
    sheet.SetMarginLeft(10);
    sheet.SetMarginTop(20);
    sheet.SetGapX(5);
    sheet.SetGapY(4);
    sheet.SetLandscape(1);
    Bitmap b(300, 220);
    sheet.DrawSheet(b.canvas);
    EXPECT_EQ(b.At(0, 100), kInk);   // page edge
    EXPECT_EQ(b.At(296, 100), kInk); // the landscape page is 297 wide, right edge excluded
    // Cell (1, 2) at left 108, top 95, 40 x 80.
    EXPECT_EQ(b.At(108, 120), kInk);
    EXPECT_EQ(b.At(148, 120), kInk);
    EXPECT_EQ(b.At(128, 95), kInk);
    EXPECT_EQ(b.At(128, 175), kInk);
    EXPECT_EQ(b.At(128, 120), kWhite);
    EXPECT_EQ(b.At(106, 120), kWhite); // gap between the rows
    // Cell (0, 0) at left 20, top 10.
    EXPECT_EQ(b.At(20, 30), kInk);
    EXPECT_EQ(b.At(30, 10), kInk);

    // Counts from a damaged file: no more than a page's worth of cells is drawn.
    sheet.SetCountX(2000000000);
    sheet.SetCountY(2000000000);
    Bitmap damaged(300, 220);
    sheet.DrawSheet(damaged.canvas);
    EXPECT_EQ(damaged.At(20, 30), kInk);
}

TEST(TEtikettDrawing, ClipRegionsComeFromTheClippingAreas) {
    TScaler scaler;
    TEtikett sheet;
    std::vector<TRegion> regions(3, TRegion::Rect(0, 0, 5, 5));
    sheet.BuildClipRegions(scaler, regions);
    EXPECT_TRUE(regions.empty());

    sheet.SetName(QStringLiteral("VM-7104"));
    sheet.BuildClipRegions(scaler, regions);
    EXPECT_EQ(regions.size(), 10u); // rings only, not the zoom-only groups

    sheet.SetName(QStringLiteral("VM-7101"));
    sheet.BuildClipRegions(scaler, regions);
    ASSERT_EQ(regions.size(), 6u);
    // "Ring 1": 5.5 .. 118.5 about (62, 67) grown by its 2 mm margin, around its 37 mm hole shrunk
    // by the margin. The hole belongs to the area (figures centred there are the ring's) but is
    // not drawn on.
    EXPECT_TRUE(regions[0].Contains(5, 67));
    EXPECT_FALSE(regions[0].Contains(2, 67));
    EXPECT_TRUE(regions[0].Contains(62 + 17, 67));
    EXPECT_FALSE(regions[0].Contains(62 + 16, 67));
    EXPECT_FALSE(regions[0].Contains(62, 67));
    EXPECT_TRUE(regions[0].Encloses(62, 67));
    EXPECT_FALSE(regions[0].Encloses(2, 67));
    EXPECT_FALSE(regions[0].Encloses(148, 230));
    sheet.SetShowTurned(true);
    sheet.BuildClipRegions(scaler, regions);
    EXPECT_TRUE(regions[0].Encloses(148, 230));
    EXPECT_TRUE(regions[0].Contains(148, 200));
}

TEST(TEtikettDrawing, CutMarksAreDottedDarkGrey) {
    TEtikett sheet;
    sheet.SetCutMarks(QStringLiteral("TA_DINA6"));
    Bitmap b(212, 299);
    sheet.DrawCutMarks(b.canvas);
    const int across = b.CountInRow(148, kCutGrey);
    EXPECT_GT(across, 50);
    EXPECT_LT(across, 200); // dotted, not solid
    EXPECT_TRUE(b.Near(105, 20, kCutGrey));
    EXPECT_EQ(b.At(50, 50), kWhite);

    sheet.SetCutMarks(QStringLiteral("TA_100x60"));
    Bitmap boxes(212, 299);
    sheet.DrawCutMarks(boxes.canvas);
    EXPECT_TRUE(boxes.Near(55, 60, kCutGrey));
    EXPECT_TRUE(boxes.Near(155, 60, kCutGrey));
    EXPECT_EQ(boxes.At(100, 60), kWhite); // no fill

    sheet.SetCutMarks(QStringLiteral("TA_UNKNOWN"));
    Bitmap none(212, 299);
    sheet.DrawCutMarks(none.canvas);
    EXPECT_EQ(none.CountInRow(148, kWhite), 212);
}
