#include "platform/AppError.h"
#include "shapes/TKonturList.h"
#include "shapes/TTTFConverter.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <tuple>
#include <vector>

namespace {
TFont Pinned(const char* name, int height) {
    TFont f;
    f.Name = QString::fromLatin1(name);
    f.Height = height;
    return f;
}

TKonturList Glyph(const char* font, int height, char32_t c) {
    TTTFConverter converter;
    converter.SetFont(Pinned(font, height));
    TKonturList list;
    converter.ConvertChar(list, c);
    return list;
}

TKonturList Text(const QStringList& lines, uint8_t alignment = TTTFConverter::AlignLeft, float spacing = 1,
                 bool vertical = false) {
    TTTFConverter converter;
    converter.SetFont(Pinned("Liberation Sans", 100));
    converter.SetAlignment(alignment);
    converter.SetLineSpacing(spacing);
    converter.SetVertical(vertical);
    TKonturList list;
    converter.Convert(list, lines);
    return list;
}

// Every contour starts with a move, has only the given kinds after it and ends where it started.
void ExpectClosed(const TKonturList& list, std::initializer_list<uint8_t> kinds) {
    for (int i = 0; i < list.Count(); ++i) {
        const TKontur& k = list.Items(i);
        ASSERT_GE(k.Count(), 2);
        EXPECT_EQ(k.Items(0).Kind, TStroke::Move);
        for (int s = 1; s < k.Count(); ++s)
            EXPECT_TRUE(std::find(kinds.begin(), kinds.end(), k.Items(s).Kind) != kinds.end()) << i << ":" << s;
        const TStroke& last = k.Items(k.Count() - 1);
        const QPointF end = last.Kind == TStroke::Cubic  ? QPointF(last.P3x, last.P3y)
                            : last.Kind == TStroke::Quad ? QPointF(last.P2x, last.P2y)
                                                         : QPointF(last.P1x, last.P1y);
        EXPECT_EQ(end, QPointF(k.Items(0).P1x, k.Items(0).P1y)) << i;
    }
}
} // namespace

// At an em of 2048 pixels the outline points of Liberation Sans are its font units, y downward.
TEST(TTFConverter, TrueTypeGlyphsComeOutInFontUnits) {
    const TKonturList h = Glyph("Liberation Sans", -2048, 'H');
    ASSERT_EQ(h.Count(), 1);
    EXPECT_EQ(h.Items(0).Count(), 13); // a move and twelve edges, the last one closing
    EXPECT_EQ(h.Bounds(), QRectF(QPointF(168, -1409), QPointF(1312, 0)));
    ExpectClosed(h, {TStroke::Line});

    const TKonturList o = Glyph("Liberation Sans", -2048, 'O');
    ASSERT_EQ(o.Count(), 2);
    EXPECT_EQ(o.Bounds(), QRectF(QPointF(97, -1430), QPointF(1495, 20)));
    ExpectClosed(o, {TStroke::Quad, TStroke::Line});
}

TEST(TTFConverter, CubicOutlinesOfCffFontsAreKept) {
    const TKonturList o = Glyph("Nimbus Sans", -1000, 'O');
    ASSERT_EQ(o.Count(), 2);
    ExpectClosed(o, {TStroke::Cubic, TStroke::Line});
    EXPECT_EQ(o.Items(0).Items(1).Kind, TStroke::Cubic);
    const QRectF b = o.Bounds();
    EXPECT_NEAR(b.left(), 38, 2);
    EXPECT_NEAR(b.top(), -741, 2);
    EXPECT_NEAR(b.right(), 742, 2);
    EXPECT_NEAR(b.bottom(), 23, 2);
}

// Font lists show a family that several foundries make as "Family [Foundry]" (the symbol dialog
// offers "D050000L [URW ]"); the outline is the family's, not the fallback font's.
TEST(TTFConverter, AFamilyNamedWithItsFoundryIsThatFamily) {
    const QRectF own = Glyph("Liberation Sans", -2048, 'H').Bounds();
    EXPECT_EQ(Glyph("Liberation Sans [Foundry]", -2048, 'H').Bounds(), own);
    EXPECT_NE(Glyph("DejaVu Sans", -2048, 'H').Bounds(), own); // what an unknown name falls back to
}

TEST(TTFConverter, CharactersWithoutOutlineAddNothing) {
    EXPECT_EQ(Glyph("Liberation Sans", -100, ' ').Count(), 0);
    EXPECT_EQ(Glyph("Liberation Sans", -100, 0x10FFFD).Count(), 0); // not in the font
    EXPECT_EQ(Text({QStringLiteral("   "), QString()}).Count(), 0);
}

TEST(TTFConverter, AddGlyphNeedsAConversion) {
    TTTFConverter converter;
    TKonturList list;
    try {
        converter.AddGlyph('H', list);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("DC ist ungültig"));
    }
}

TEST(TTFConverter, LinesAlignWithinTheWidestAdvance) {
    const QStringList lines = {QStringLiteral("I"), QStringLiteral("IIII")};
    const double left = Text(lines, TTTFConverter::AlignLeft).Items(0).Bounds().left();
    struct Case {
        uint8_t alignment;
        double shift; // of the short line, as a share of the widest line
    } cases[] = {{TTTFConverter::AlignRight, 0.75}, {TTTFConverter::AlignCenter, 0.375}};
    for (const Case& c : cases) {
        const TKonturList list = Text(lines, c.alignment);
        ASSERT_EQ(list.Count(), 5);
        EXPECT_NEAR(list.Items(0).Bounds().left() - left, c.shift, 0.01) << int(c.alignment);
        EXPECT_NEAR(list.Items(1).Bounds().left(), left, 1e-6) << int(c.alignment); // the long line stays
    }
    // Leading spaces take their place.
    EXPECT_GT(Text({QStringLiteral("  I")}).Items(0).Bounds().left(), left + 0.3);
}

TEST(TTFConverter, LineSpacingMultipliesTheLineHeight) {
    // The box runs from the top of the first H to the second baseline, so the first H's share of it
    // tells the line advance relative to the capital height.
    auto advanceOverCap = [](float spacing) {
        const double share = Text({QStringLiteral("H"), QStringLiteral("H")}, 0, spacing).Items(0).Bounds().height();
        return 1 / share - 1;
    };
    EXPECT_NEAR(advanceOverCap(2) / advanceOverCap(1), 2, 0.01);
    // Liberation Sans: a line of 2288 units over a capital height of 1409.
    EXPECT_NEAR(advanceOverCap(1), 2288.0 / 1409, 0.01);
}

TEST(TTFConverter, VerticalTextStandsInColumnsOneLineHeightApart) {
    const QStringList lines = {QStringLiteral("HH"), QStringLiteral("HH")};
    const TKonturList list = Text(lines, 0, 1, true);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(Text(lines, 0, 3, true), list); // the line spacing is not used
    EXPECT_EQ(list.Bounds(), QRectF(QPointF(0, 0), QPointF(1, 1)));

    // The glyph at 288 points, in pixels of the measuring device.
    const QRectF h = Glyph("Liberation Sans", -384, 'H').Bounds();
    // Second character below the first, second column beside the first, each one step h apart;
    // the normalised box spans h plus one glyph in each direction.
    const double down = list.Items(1).Bounds().top() - list.Items(0).Bounds().top();
    const double across = list.Items(2).Bounds().left() - list.Items(0).Bounds().left();
    const double stepDown = down * h.height() / (1 - down);
    const double stepAcross = across * h.width() / (1 - across);
    const double lineHeight = 2288.0 * 384 / 2048; // Liberation Sans's cell height
    EXPECT_NEAR(stepDown, lineHeight, 1.5);
    EXPECT_NEAR(stepAcross, lineHeight, 1.5);
}

// Liberation Sans has bold and italic faces; Standard Symbols PS has neither, and fontconfig's
// emboldening and slant make them up.
TEST(TTFConverter, BoldAndItalicReachTheOutline) {
    for (const char* name : {"Liberation Sans", "Standard Symbols PS"}) {
        auto width = [&](bool bold, bool italic) {
            TTTFConverter converter;
            TFont f = Pinned(name, -1000);
            f.Bold = bold;
            f.Italic = italic;
            converter.SetFont(f);
            TKonturList list;
            converter.ConvertChar(list, 'l');
            return list.Bounds().width();
        };
        const double regular = width(false, false);
        EXPECT_GT(regular, 50) << name;
        EXPECT_GT(width(true, false), regular + 20) << name;
        EXPECT_GT(width(false, true), regular + 20) << name;
    }
}

void PrintTo(const TStroke& s, std::ostream* os) {
    *os << int(s.Kind) << ": " << s.P1x << "," << s.P1y << " " << s.P2x << "," << s.P2y << " " << s.P3x << "," << s.P3y;
}

namespace {
// A hand-made FreeType outline: points in pixels, y upward, with their tags.
struct HandOutline {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> ends;
    FT_Outline outline{};

    HandOutline(std::initializer_list<std::tuple<double, double, char>> contour1,
                std::initializer_list<std::tuple<double, double, char>> contour2 = {}) {
        for (const auto& contour : {contour1, contour2}) {
            for (const auto& [x, y, tag] : contour) {
                points.push_back({FT_Pos(x * 64), FT_Pos(y * 64)});
                tags.push_back(tag);
            }
            if (contour.size()) ends.push_back(short(points.size() - 1));
        }
        outline.n_points = short(points.size());
        outline.n_contours = short(ends.size());
        outline.points = points.data();
        outline.tags = tags.data();
        outline.contours = ends.data();
    }
};
constexpr char On = FT_CURVE_TAG_ON, Conic = FT_CURVE_TAG_CONIC, Cubic = FT_CURVE_TAG_CUBIC;

std::vector<TStroke> Strokes(HandOutline& hand, QPoint pen = QPoint()) {
    TKonturList list;
    TTTFConverter::AddOutline(hand.outline, pen, list);
    return list.Count() ? list.Items(0).Strokes() : std::vector<TStroke>();
}
} // namespace

TEST(TTFConverter, QuadraticRunsSplitAtTruncatedMidpoints) {
    // After the current point, three points p0, p1 (controls) and p2: two quadratic curves.
    HandOutline hand({{0, 0, On}, {-11, 20, Conic}, {-20, 21, Conic}, {40, 0, On}});
    const std::vector<TStroke> s = Strokes(hand, QPoint(100, 1000));
    const std::vector<TStroke> expected = {
        {TStroke::Move, 100, 1000},
        {TStroke::Quad, 89, 980, 85, 980}, // end (-15.5, 20.5) truncated toward zero, then placed
        {TStroke::Quad, 80, 979, 140, 1000},
        {TStroke::Line, 100, 1000}, // closing
    };
    EXPECT_EQ(s, expected);
}

TEST(TTFConverter, OutlinePointsRoundHalvesUpAndClosedContoursGetNoExtraLine) {
    HandOutline hand({{0.5, -0.5, On}, {10.49, 0, On}, {10, 10, Cubic}, {0, 10, Cubic}, {0.5, -0.5, On}},
                     {{5, 5, On}, {5, 5, On}}); // no extent: dropped
    TKonturList list;
    TTTFConverter::AddOutline(hand.outline, QPoint(), list);
    ASSERT_EQ(list.Count(), 1);
    const std::vector<TStroke> expected = {
        {TStroke::Move, 1, 0},
        {TStroke::Line, 10, 0},
        {TStroke::Cubic, 10, -10, 0, -10, 1, 0},
    };
    EXPECT_EQ(list.Items(0).Strokes(), expected);
}
