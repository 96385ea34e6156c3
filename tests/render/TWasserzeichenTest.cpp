/*
 * Tests TWasserzeichen, which turns a kind text into a frame size, outline polygons and guide
 * drawings. Each test draws it through TPainterCanvas into a small image and probes pixels.
 * Picture owns the image, runs a drawing callback on a canvas over it and reads colours back,
 * while Kind turns a text into a configured object. The tests cover the frame and polygon data of
 * each kind and the plain rounded label. They also cover how frame units map to device units under
 * ShowReverse, ShowTurned and Landscape, and the separate fill, outline and shadow passes,
 * including screen and printer colours.
 */
#include "render/TWasserzeichen.h"

#include "common/TestSupport.h"
#include "platform/TPainterCanvas.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Blue differs from the white, black, grey and silver the passes draw, so a probe reading it shows
// nothing was painted there.
const QColor kBackground(0, 0, 255);
// Guide colour on screen; with the printer flag the guides are black.
const QColor kGrey(128, 128, 128);
// Colour of fold bands in the fill pass.
const QColor kSilver(192, 192, 192);

// A small picture to draw a background into, with pixel probes.
struct Picture {
    QImage image;
    Picture(int width, int height) : image(width, height, QImage::Format_ARGB32_Premultiplied) {
        image.fill(kBackground);
    }
    // The canvas lives only for the callback, so drawing is complete before the caller probes;
    // printer sets the caps flag that switches guide colours.
    void Draw(const std::function<void(TCanvas&)>& draw, bool printer = false) {
        TDeviceCaps caps;
        caps.Printer = printer;
        TPainterCanvas canvas(&image, caps);
        draw(canvas);
    }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }
    // Whether the colour occurs within `radius` pixels of (x, y): thin guides may land a pixel off.
    bool Near(int x, int y, const QColor& color, int radius = 1) const {
        // Scans the square of side 2 * radius + 1 around the point and skips positions outside the
        // image; radius 0 checks the single pixel.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (image.rect().contains(x + dx, y + dy) && At(x + dx, y + dy) == color) return true;
        return false;
    }
};

TWasserzeichen Kind(const char* text) {
    TWasserzeichen background;
    background.SetKind(QString::fromLatin1(text));
    return background;
}

} // namespace

// Frame sizes are in frame units, which MapPoint later scales to the drawing rectangle.
TEST(TWasserzeichen, KindsBuildTheirFramesAndPolygons) {
    struct Case {
        const char* text;
        const char* code;
        int width, height, polygons, points, radius;
        QPoint bandStart; // first point of a fold band, or (-1, -1)
    };
    const QPoint none(-1, -1);
    // The text need not be the code itself: "Kreis 40 mm VM-7101" yields Kreis though it also
    // names VM-7101, and "Standard DIN A4 Seite" yields none.
    const Case cases[] = {
        {"Standard DIN A4 Seite", "none", 2100, 2970, 1, 5, 0, none},
        {"Kreis 40 mm VM-7101", "Kreis", 1000, 1000, 0, 0, 0, none},
        {"VM-7101 CD-Etiketten", "VM-7101", 2100, 2970, 1, 5, 0, none},
        {"VM-7201 Visitenkarten", "VM-7201", 860, 540, 1, 17, 0, none},
        {"VM-7202 Klappkarte", "VM-7202", 860, 1080, 1, 10, 0, QPoint(0, 535)},
        {"VM-7203", "VM-7203", 1720, 540, 1, 10, 0, QPoint(855, 0)},
        {"VM-7302", "VM-7302", 1700, 2300, 1, 10, 0, QPoint(0, 1145)},
        {"VM-7102", "VM-7102", 1840, 900, 0, 0, 0, none},
        {"VM-TEST", "VM-TEST", 400, 400, 0, 0, 0, none},
        {"Sterne BORVIKSTERNE3", "BORVIKSTERNE3", 635, 381, 0, 0, 10, none},
        {"DINLANGFENSTER", "DINLANGFENSTER", 1100, 2200, 1, 5, 0, none},
        {"TShirtWZ15", "TShirtWZ15", 1485, 2100, 1, 5, 0, none},
    };
    for (const Case& c : cases) {
        const TWasserzeichen w = Kind(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(w.Code(), c.code);
        EXPECT_EQ(w.FrameWidth(), c.width);
        EXPECT_EQ(w.FrameHeight(), c.height);
        EXPECT_EQ(w.PolyCount(), c.polygons);
        EXPECT_EQ(w.PointCount(), c.points);
        EXPECT_EQ(w.CornerRadius(), c.radius);
        EXPECT_FALSE(w.Plain());
        EXPECT_EQ(w.AreaColor(), QColor(Qt::white));
        if (c.polygons == 1) {
            // The outline polygon is closed by repeating its first point.
            ASSERT_GE(w.PolyCounts(0), 2);
            EXPECT_EQ(w.Points()[0], w.Points()[size_t(w.PolyCounts(0) - 1)]);
        }
        // Fold kinds list the band's points after the outline's points; the band's first point is
        // expected at index 5.
        if (c.bandStart != none) {
            EXPECT_EQ(w.Points()[5], c.bandStart);
        }
    }
}

// SetPlainShape scales its arguments by ten: 70, 36 and 2.5 give a 700 by 360 frame with corner
// radius 25.
TEST(TWasserzeichen, PlainLabelIsARoundedRectangleWithoutRegion) {
    TWasserzeichen w = Kind("Standard");
    w.SetPlainShape(70, 36, 2.5);
    EXPECT_TRUE(w.Plain());
    EXPECT_EQ(w.FrameWidth(), 700);
    EXPECT_EQ(w.FrameHeight(), 360);
    EXPECT_EQ(w.CornerRadius(), 25);
    EXPECT_EQ(w.PolyCount(), 0);
    const TRect rect(0, 0, 700, 360);
    EXPECT_FALSE(w.OutlineRegion(rect).has_value());

    // Two extra pixels keep the outline on the right and bottom edges, at x 700 and y 360, inside
    // the image.
    Picture p(702, 362);
    p.Draw([&](TCanvas& c) {
        w.DrawFill(c, rect);
        w.DrawOutline(c, rect);
    });
    EXPECT_EQ(p.At(350, 180), QColor(Qt::white));
    for (const QPoint edge : {QPoint(350, 0), QPoint(0, 180), QPoint(700, 180), QPoint(350, 360)})
        EXPECT_EQ(p.At(edge.x(), edge.y()), QColor(Qt::black)) << edge.x() << "," << edge.y();
    EXPECT_EQ(p.At(3, 3), kBackground); // cut off by the 25-unit corner
    // Pixel 30,1 lies past the corner's curve along the top edge, so the fill reaches it.
    EXPECT_EQ(p.At(30, 1), QColor(Qt::white));

    // Setting a named kind afterwards ends the plain state.
    w.SetKind(QStringLiteral("VM-7101"));
    EXPECT_FALSE(w.Plain());
}

// Sizes from damaged files (none, absurd corners) must draw without overflowing device units
// (the sanitizer build stops on any overflow).
TEST(TWasserzeichen, DamagedPlainSizesDrawWithoutOverflowUnderSanitizers) {
    // Zero, tiny, huge and negative sizes and radii; the test passes if drawing finishes without a
    // sanitizer stop, so it has no assertions.
    struct Case {
        double width, height, radius;
    };
    for (Case c : {Case{0, 0, 0}, {1e-30, 50, 2}, {70, 36, 1e30}, {70, 36, -1e30}, {1e30, 1e30, -1e30}}) {
        TWasserzeichen w = Kind("Standard");
        w.SetPlainShape(c.width, c.height, c.radius);
        Picture p(50, 50);
        p.Draw([&](TCanvas& canvas) {
            w.DrawFill(canvas, TRect(0, 0, 40000, 40000));
            w.DrawOutline(canvas, TRect(0, 0, 40000, 40000));
        });
    }
}

TEST(TWasserzeichen, DisplayStateMapsTheFrame) {
    struct Case {
        const char* kind;
        bool reverse, turned, landscape;
        TRect rect;
        QPoint frame, device;
    };
    // With rect 10,20 to 430,614 the scale is 420 / 2100 = 0.2, so frame 1480,2300 maps to 10 +
    // 296, 20 + 460 = 306,480. Turned, frame 620,670 lands there too, since 2100 - 620 = 1480 and
    // 2970 - 670 = 2300, a half turn about the frame centre.
    const Case cases[] = {
        // Turned CD sheet: the first ring lands where the third one is drawn unturned.
        {"VM-7101", false, false, false, TRect(10, 20, 430, 614), QPoint(1480, 2300), QPoint(306, 480)},
        {"VM-7101", false, true, false, TRect(10, 20, 430, 614), QPoint(620, 670), QPoint(306, 480)},
        // Reverse side of the insert: the line at 59.5 mm appears at 150.5 mm.
        {"VM-730X", true, false, false, TRect(0, 0, 2100, 2970), QPoint(595, 240), QPoint(1505, 240)},
        // Landscape is a quarter turn clockwise: the top-left corner goes top-right.
        {"VM-730X", false, false, true, TRect(0, 0, 2970, 2100), QPoint(0, 0), QPoint(2970, 0)},
        {"VM-730X", false, false, true, TRect(0, 0, 2970, 2100), QPoint(2100, 0), QPoint(2970, 2100)},
        {"VM-730X", false, false, true, TRect(0, 0, 2970, 2100), QPoint(0, 2970), QPoint(0, 0)},
    };
    // Reverse mirrors x, so 595 becomes 2100 - 595 = 1505; the landscape cases show frame x,y
    // going to device 2970 - y, x.
    for (const Case& c : cases) {
        TWasserzeichen w = Kind(c.kind);
        w.ShowReverse = c.reverse;
        w.ShowTurned = c.turned;
        w.Landscape = c.landscape;
        EXPECT_EQ(w.MapPoint(c.rect, c.frame.x(), c.frame.y()), c.device) << c.kind << " " << c.frame.x();
    }
}

// The same outline is drawn for the screen and with the printer flag; the guides change colour
// between the two, while the sheet edge stays black.
TEST(TWasserzeichen, CdGuidesAreGreyOnScreenAndBlackOnThePrinter) {
    const TWasserzeichen w = Kind("VM-7101");
    const TRect rect(0, 0, 420, 594); // 0.2 device units per frame unit
    for (const bool printer : {false, true}) {
        Picture p(422, 596);
        p.Draw([&](TCanvas& c) { w.DrawOutline(c, rect); }, printer);
        const QColor guide = printer ? QColor(Qt::black) : kGrey;
        SCOPED_TRACE(printer ? "printer" : "screen");
        EXPECT_TRUE(p.Near(11, 134, guide));        // outer edge of the first ring
        EXPECT_TRUE(p.Near(87, 134, guide));        // its centre hole
        EXPECT_TRUE(p.Near(300, 21, guide));        // first small label
        EXPECT_EQ(p.At(0, 300), QColor(Qt::black)); // the sheet's edge
        EXPECT_EQ(p.At(124, 134), kBackground);     // the outline pass does not fill
    }
}

// Turning moves the first ring from near 11,134 to the other end of the sheet, and reversing
// VM-730X moves a guide across the vertical centre line.
TEST(TWasserzeichen, TurnedAndReversedSheetsMoveTheirGuides) {
    const TRect rect(0, 0, 420, 594);
    TWasserzeichen cd = Kind("VM-7101");
    Picture normal(422, 596), turned(422, 596);
    normal.Draw([&](TCanvas& c) { cd.DrawOutline(c, rect); });
    cd.ShowTurned = true;
    turned.Draw([&](TCanvas& c) { cd.DrawOutline(c, rect); });
    // The first ring turned about the sheet's centre: centre (296, 460), outer and inner edge.
    EXPECT_TRUE(turned.Near(183, 460, kGrey));
    EXPECT_TRUE(turned.Near(259, 460, kGrey));
    EXPECT_FALSE(normal.Near(183, 460, kGrey));
    EXPECT_FALSE(turned.Near(11, 134, kGrey));

    TWasserzeichen insert = Kind("VM-730X");
    Picture front(422, 596), back(422, 596);
    front.Draw([&](TCanvas& c) { insert.DrawOutline(c, rect); });
    insert.ShowReverse = true;
    back.Draw([&](TCanvas& c) { insert.DrawOutline(c, rect); });
    // Radius 0 probes the exact pixel, since the reverse side maps x 119 to 420 - 119 = 301.
    EXPECT_TRUE(front.Near(119, 150, kGrey, 0));
    EXPECT_FALSE(front.Near(301, 150, kGrey));
    EXPECT_TRUE(back.Near(301, 150, kGrey, 0));
    EXPECT_FALSE(back.Near(119, 150, kGrey));
}

// In a 594 by 420 rect the front's guide at x 119 becomes a line at y 119, and VM-7202's fold
// turns from horizontal to vertical.
TEST(TWasserzeichen, LandscapeTurnsThePortraitShapeClockwise) {
    TWasserzeichen insert = Kind("VM-730X");
    insert.Landscape = true;
    Picture p(596, 422);
    p.Draw([&](TCanvas& c) { insert.DrawOutline(c, TRect(0, 0, 594, 420)); });
    // The spine line of the front (x = 59.5 mm, upper half) now runs across the right half.
    EXPECT_TRUE(p.Near(420, 119, kGrey, 0));
    EXPECT_FALSE(p.Near(150, 301, kGrey));
    EXPECT_EQ(p.At(300, 0), QColor(Qt::black));

    TWasserzeichen card = Kind("VM-7202");
    card.Landscape = true;
    const auto region = card.OutlineRegion(TRect(0, 0, 1080, 860));
    ASSERT_TRUE(region.has_value());
    EXPECT_FALSE(region->Contains(540, 430)); // the fold now runs down the middle
    EXPECT_TRUE(region->Contains(300, 430));
}

// The region holds both halves of the card but neither the fold band between them nor anything
// outside the frame.
TEST(TWasserzeichen, FoldingCardRegionLeavesOutTheFold) {
    const TWasserzeichen card = Kind("VM-7202");
    const TRect rect(0, 0, 860, 1080);
    const auto region = card.OutlineRegion(rect);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(region->Contains(430, 300));
    EXPECT_TRUE(region->Contains(430, 800));
    // y 540 is the middle of the 1080-high rect, inside the fold band.
    EXPECT_FALSE(region->Contains(430, 540));
    EXPECT_FALSE(region->Contains(900, 300));

    Picture p(862, 1082);
    p.Draw([&](TCanvas& c) {
        card.DrawFill(c, rect);
        card.DrawOutline(c, rect);
    });
    // The fill pass paints the band silver and the halves white.
    EXPECT_EQ(p.At(430, 540), kSilver);
    EXPECT_EQ(p.At(430, 300), QColor(Qt::white));
    EXPECT_EQ(p.At(0, 540), QColor(Qt::black)); // the card's edge is drawn again over the band

    // None of these kinds has a region, including the circle, the ring and the six-label sheet.
    for (const char* kind : {"Kreis", "VM-7102", "VM-7103EX", "VM-TEST", "BORVIKSTERNE1"})
        EXPECT_FALSE(Kind(kind).OutlineRegion(rect).has_value()) << kind;
}

// For each shaped kind, probes show white inside the shape, black on its edge and the background
// wherever the shape leaves gaps.
TEST(TWasserzeichen, ShapedKindsFillOnlyTheirShape) {
    struct Probe {
        QPoint at;
        QColor color;
    };
    struct Case {
        const char* kind;
        TRect rect;
        std::vector<Probe> probes;
    };
    const QColor white(Qt::white), black(Qt::black);
    const Case cases[] = {
        {"Kreis", TRect(0, 0, 100, 100), {{{50, 50}, white}, {{3, 3}, kBackground}, {{50, 0}, black}}},
        // A ring: the centre hole stays empty.
        {"VM-7103EX", TRect(0, 0, 400, 400), {{{200, 200}, kBackground}, {{200, 50}, white}, {{5, 5}, kBackground}}},
        // Six labels with gaps between them.
        {"VM-7102",
         TRect(0, 0, 1840, 900),
         {{{900, 100}, white}, {{900, 220}, kBackground}, {{790, 600}, kBackground}}},
        {"VM-7201", TRect(0, 0, 860, 540), {{{430, 270}, white}, {{1, 1}, kBackground}}},
    };
    for (const Case& c : cases) {
        // Two extra pixels keep the right and bottom outline inside the image.
        Picture p(c.rect.Right + 2, c.rect.Bottom + 2);
        const TWasserzeichen w = Kind(c.kind);
        p.Draw([&](TCanvas& canvas) {
            canvas.SetPen(TPen{Qt::red}); // the fill pass is white whatever the caller chose
            canvas.SetBrush(TBrush{Qt::red});
            w.DrawFill(canvas, c.rect);
            w.DrawOutline(canvas, c.rect);
        });
        for (const Probe& probe : c.probes)
            EXPECT_EQ(p.At(probe.at.x(), probe.at.y()), probe.color)
                << c.kind << " " << probe.at.x() << "," << probe.at.y();
    }

    // The shadow pass takes the caller's colours.
    Picture shadow(102, 102);
    // The centre reads red while the corner stays background, so the shadow keeps to the circle.
    const TWasserzeichen round = Kind("Kreis");
    shadow.Draw([&](TCanvas& canvas) {
        canvas.SetPen(TPen{Qt::red});
        canvas.SetBrush(TBrush{Qt::red});
        round.DrawShadow(canvas, TRect(0, 0, 100, 100));
    });
    EXPECT_EQ(shadow.At(50, 50), QColor(Qt::red));
    EXPECT_EQ(shadow.At(3, 3), kBackground);
}

// After both passes the pen left on the canvas must equal a default TPen, so later drawing does
// not keep the grey used for the stars.
TEST(TWasserzeichen, StarLabelsDrawGreyStarsAndLeaveABlackPen) {
    const TWasserzeichen w = Kind("BORVIKSTERNE1");
    const TRect rect(0, 0, 991, 339);
    Picture p(993, 341);
    TPen after;
    p.Draw([&](TCanvas& c) {
        w.DrawFill(c, rect);
        w.DrawOutline(c, rect);
        after = c.Pen();
    });
    EXPECT_EQ(p.At(495, 170), QColor(Qt::white));
    EXPECT_EQ(p.At(1, 1), kBackground); // rounded corner
    EXPECT_TRUE(p.Near(495, 0, kGrey));
    EXPECT_TRUE(p.Near(76, 50, kGrey));   // first tip of the big star
    EXPECT_TRUE(p.Near(967, 289, kGrey)); // the same star turned through the centre
    EXPECT_EQ(after, TPen{});
}

// Each case probes one line near its expected place: fold bands on the exact pixel, coloured lines
// within two pixels. Pixel 100,50 must stay white for every kind, away from the lines.
TEST(TWasserzeichen, GenericKindsDrawFoldsAndCutLines) {
    struct Case {
        const char* kind;
        QPoint at;
        QColor color;
        int radius;
    };
    const Case cases[] = {
        {"1KNICKH", {210, 297}, kSilver, 0},
        {"2KNICKV", {140, 100}, kSilver, 0},
        {"3KNICKV", {315, 500}, kSilver, 0},
        {"TA_DINA5", {210, 297}, QColor(0, 0, 128), 2},
        {"TA_DINLANG", {210, 87}, QColor(0x40, 0x40, 0x80), 2},
        {"TShirtWZ3", {60, 300}, QColor(0, 128, 0), 2},
    };
    const TRect rect(0, 0, 420, 594);
    for (const Case& c : cases) {
        Picture p(422, 596);
        const TWasserzeichen w = Kind(c.kind);
        p.Draw([&](TCanvas& canvas) {
            w.DrawFill(canvas, rect);
            w.DrawOutline(canvas, rect);
        });
        EXPECT_TRUE(p.Near(c.at.x(), c.at.y(), c.color, c.radius)) << c.kind;
        EXPECT_EQ(p.At(100, 50), QColor(Qt::white)) << c.kind;
    }
}
