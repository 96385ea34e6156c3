/*
 * Draws RTF text with TRTFDrawer onto a bitmap and checks where the ink lands against the box it
 * was asked to fill. BoxDrawing loads the text and sets zoom 2. It converts the box's millimetre
 * edges to device units and forwards alignment, angle and height to DrawInRect. Tests compare
 * InkBox of the resulting image with those edges, or with the device rows of single layout lines.
 * Each test calls LineRows after drawing, once Lines() has been filled.
 */
#include "richtext/TRTFDrawer.h"

#include "DrawingSurface.h"

#include <gtest/gtest.h>

namespace {

QString Rtf(const char* body) {
    // Colour index 1 in the table is pure red, so \cf1 gives red text. \fs20 is 20 half points, so
    // the body starts at 10 points in font 0.
    return "{\\rtf1\\deff0{\\fonttbl{\\f0 Liberation Sans;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 " +
           QString::fromLatin1(body) + "}";
}

// A 60 x 40 mm box centred at (34, 30) mm, drawn at zoom 2 on a 96 dpi bitmap.
struct BoxDrawing {
    // All four are millimetres: the box spans x 4 to 64 and y 10 to 50.
    static constexpr double W = 60, H = 40, CX = 34, CY = 30;
    DrawingSurface surface{520, 460};
    TRTFDrawer drawer;
    TRect out;

    explicit BoxDrawing(const char* body) {
        surface.scale->SetZoom(2);
        drawer.LoadRTF(Rtf(body));
    }
    TScaleCanvas& Scale() { return *surface.scale; }
    // Left and Right convert CX ∓ W/2 (4 and 64 mm); Top and Bottom convert CY ∓ H/2 (10 and 50
    // mm).
    int Left() { return Scale().XToDev(CX - W / 2); }
    int Right() { return Scale().XToDev(CX + W / 2); }
    int Top() { return Scale().YToDev(CY - H / 2); }
    int Bottom() { return Scale().YToDev(CY + H / 2); }
    // The device rows of a line drawn from the top of the box.
    QRect LineRows(int index, double boxHeight = H) {
        // boxHeight lets a test that draws a shorter box find rows from that box's own top, not
        // from 10 mm.
        double top = CY - boxHeight / 2;
        for (int i = 0; i < index; ++i)
            top += drawer.Lines()[size_t(i)].Height;
        // Line heights are summed in millimetres and only the two ends are converted, so the rows
        // follow the layout and not a per-line rounding.
        const int y0 = Scale().YToDev(top), y1 = Scale().YToDev(top + drawer.Lines()[size_t(index)].Height);
        return QRect(0, y0, surface.image.width(), y1 - y0);
    }
    const QImage& Draw(int halign, int valign, double angle = 0, double h = H) {
        // The centre is passed y before x, matching the other drawer calls in this file.
        drawer.DrawInRect(Scale(), halign, out, valign, angle, h, W, CY, CX);
        return surface.Image();
    }
};

} // namespace

TEST(RTFDrawerDrawing, LinesAreAlignedInTheBox) {
    for (int halign = 0; halign < 3; ++halign) {
        BoxDrawing d("Hello");
        const QRect ink = InkBox(d.Draw(halign, 0));
        ASSERT_FALSE(ink.isEmpty()) << halign;
        // QRect::right() is the last inked column, inclusive, so the box's last column is Right()
        // - 1.
        const int leftGap = ink.left() - d.Left(), rightGap = d.Right() - 1 - ink.right();
        EXPECT_GE(leftGap, 0) << halign;
        EXPECT_GE(rightGap, 0) << halign;
        // The measure checked depends on the alignment: the left gap for 0, the imbalance between
        // the gaps for 1, and the right gap for 2. Each must be within 4 device pixels.
        const int off[] = {leftGap, std::abs(leftGap - rightGap), rightGap};
        EXPECT_LE(off[halign], 4) << halign;
        EXPECT_GE(ink.top(), d.Top());
        EXPECT_LT(ink.bottom(), d.LineRows(0).bottom() + 1);
    }
}

TEST(RTFDrawerDrawing, TheTextBlockIsPlacedVertically) {
    BoxDrawing top("a\\par b");
    top.Draw(0, 0);
    // With top alignment, out runs from the box top (30 - 20 = 10 mm) down by TotalHeight, at the
    // box's full width.
    EXPECT_EQ(top.out,
              TRect(top.Left(), top.Top(), top.Right(), top.Scale().YToDev(30 - 20 + top.drawer.TotalHeight())));

    BoxDrawing bottom("a\\par b");
    const QRect ink = InkBox(bottom.Draw(0, 2));
    // With bottom alignment the block ends at 50 mm, so out.Top is 50 mm less TotalHeight.
    EXPECT_EQ(bottom.out.Top, bottom.Scale().YToDev(30 + 20 - bottom.drawer.TotalHeight()));
    EXPECT_EQ(bottom.out.Bottom, bottom.Bottom());
    EXPECT_GT(ink.top(), bottom.out.Top);
    EXPECT_LE(ink.bottom(), bottom.Bottom());
    EXPECT_GT(ink.top(), top.Scale().YToDev(30)); // both lines in the lower half

    BoxDrawing centred("a");
    const QRect c = InkBox(centred.Draw(0, 1));
    // The centre of the ink must lie within half a line height of the box centre at 30 mm.
    EXPECT_NEAR((c.top() + c.bottom()) / 2.0, centred.Scale().YToDev(30), centred.LineRows(0).height() / 2.0);
}

TEST(RTFDrawerDrawing, AnOverlongWordIsCutAtTheBoxAndTheTextGoesOnBelow) {
    // Twenty-eight M's at 10 points are wider than 60 mm. The word gets a line to itself and
    // "next" goes to a second line.
    BoxDrawing d("MMMMMMMMMMMMMMMMMMMMMMMMMMMM next");
    const QImage& image = d.Draw(0, 0);
    ASSERT_EQ(d.drawer.Lines().size(), 2u);
    const QRect first = InkBox(image, d.LineRows(0));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LE(first.right(), d.Right());
    // Ink reaching within 40 pixels of the right edge shows the word was drawn up to the edge, not
    // left out.
    EXPECT_GT(first.right(), d.Right() - 40); // cut, not dropped
    EXPECT_FALSE(InkBox(image, d.LineRows(1)).isEmpty());

    // A table cell cuts it on the device at its right edge.
    BoxDrawing cell("MMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    // DrawCell takes no alignment argument and uses each line's own alignment.
    cell.drawer.DrawCell(cell.Scale(), cell.out, 0, BoxDrawing::H, BoxDrawing::W, BoxDrawing::CY, BoxDrawing::CX);
    const QRect cut = InkBox(cell.surface.Image());
    EXPECT_LE(cut.right(), cell.Right());
    EXPECT_GT(cut.right(), cell.Right() - 40);
}

TEST(RTFDrawerDrawing, JustifiedLinesFillTheBoxButTheLastStaysLeft) {
    const char* text = "aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp qq rr ss tt uu vv ww";
    for (const bool cell : {false, true}) {
        // The cell run gets \qj in the text itself, because DrawCell reads alignment from the
        // lines; the box run passes halign 3 instead.
        BoxDrawing d(cell ? (QByteArray("\\qj ") + text).constData() : text);
        if (cell)
            d.drawer.DrawCell(d.Scale(), d.out, 0, BoxDrawing::H, BoxDrawing::W, BoxDrawing::CY, BoxDrawing::CX);
        else
            d.Draw(3, 0);
        const QImage& image = d.surface.Image();
        const size_t lines = d.drawer.Lines().size();
        ASSERT_GE(lines, 2u);
        for (size_t i = 0; i + 1 < lines; ++i)
            EXPECT_GE(InkBox(image, d.LineRows(int(i))).right(), d.Right() - 4) << cell << " line " << i;
        const QRect last = InkBox(image, d.LineRows(int(lines - 1)));
        EXPECT_LT(last.right(), d.Right() - 20) << cell;
        EXPECT_LE(last.left(), d.Left() + 4) << cell;
    }
}

TEST(RTFDrawerDrawing, CellsUseEachLinesOwnAlignment) {
    BoxDrawing d("\\qr right\\par\\ql left");
    d.drawer.DrawCell(d.Scale(), d.out, 0, BoxDrawing::H, BoxDrawing::W, BoxDrawing::CY, BoxDrawing::CX);
    const QImage& image = d.surface.Image();
    EXPECT_GE(InkBox(image, d.LineRows(0)).right(), d.Right() - 4);
    EXPECT_LE(InkBox(image, d.LineRows(1)).left(), d.Left() + 4);
}

TEST(RTFDrawerDrawing, LinesBelowTheBoxAreNotDrawn) {
    BoxDrawing d("one\\par two\\par three");
    // The box is 1.5 times the height of "one", so only the first line fits whole.
    const double lineHeight = d.drawer.Tokens()[0].Height;
    const QImage& image = d.Draw(0, 0, 0, lineHeight * 1.5);
    EXPECT_FALSE(InkBox(image, d.LineRows(0, lineHeight * 1.5)).isEmpty());
    EXPECT_TRUE(InkBox(image, QRect(0, d.LineRows(1, lineHeight * 1.5).top() + 2, image.width(), 400)).isEmpty());

    TRect bounds;
    d.drawer.RotatedBounds(d.Scale(), bounds, 0, lineHeight * 1.5, BoxDrawing::W, BoxDrawing::CY, BoxDrawing::CX);
    // The top of a 1.5-line box centred at 30 mm lies 0.75 lines above the centre. The bounds
    // cover only the one drawn line.
    const double top = BoxDrawing::CY - lineHeight * 0.75;
    EXPECT_EQ(bounds, TRect(d.Left(), d.Scale().YToDev(top), d.Right(), d.Scale().YToDev(top + lineHeight)));
    // Turned a quarter, the box stands upright about the same centre.
    d.drawer.RotatedBounds(d.Scale(), bounds, 90, lineHeight * 1.5, BoxDrawing::W, BoxDrawing::CY, BoxDrawing::CX);
    // At 90 degrees the sides swap: the height spans the 60 mm width and the width spans one line.
    EXPECT_NEAR(bounds.Height(), d.Right() - d.Left(), 1);
    EXPECT_NEAR(bounds.Width(), d.Scale().LenToDev(lineHeight), 1);
}

TEST(RTFDrawerDrawing, TurnedTextRunsDownTheBox) {
    BoxDrawing d("Hello world");
    const QRect ink = InkBox(d.Draw(1, 1, 90));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 3 * ink.width());
    const QPoint centre = d.Scale().PointToDev(BoxDrawing::CX, BoxDrawing::CY);
    EXPECT_NEAR(ink.center().y(), centre.y(), 6);
    EXPECT_NEAR(ink.center().x(), centre.x(), 20);
}

TEST(RTFDrawerDrawing, TextTakesItsColour) {
    BoxDrawing d("\\cf1 Red text");
    const QImage& image = d.Draw(0, 0);
    EXPECT_GT(CountPixels(image, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; }), 20);
    // No pixel with low red and green may appear, so nothing is drawn in black or another dark
    // colour.
    EXPECT_EQ(CountPixels(image, [](QRgb p) { return qRed(p) < 120 && qGreen(p) < 120; }), 0);
}

TEST(RTFDrawerDrawing, MissingFieldsLeaveNoTrace) {
    // An unresolved field leaves visible ink, a lookup that returns false blanks it, and a
    // supplied value is drawn.
    BoxDrawing shown("{\\field{\\*\\fldinst Name}}");
    EXPECT_FALSE(InkBox(shown.Draw(0, 0)).isEmpty());

    BoxDrawing missing("{\\field{\\*\\fldinst Name}}");
    missing.drawer.ResolveFields([](const QString&, QString&) { return false; });
    EXPECT_TRUE(InkBox(missing.Draw(0, 0)).isEmpty());

    BoxDrawing filled("{\\field{\\*\\fldinst Name}}");
    filled.drawer.ResolveFields([](const QString&, QString& value) {
        value = "Anna";
        return true;
    });
    EXPECT_FALSE(InkBox(filled.Draw(0, 0)).isEmpty());
}
