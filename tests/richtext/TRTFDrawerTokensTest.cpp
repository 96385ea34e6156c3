#include "richtext/RTFParseException.h"
#include "richtext/TRTFDrawer.h"
#include "richtext/TRTFEllipseDrawer.h"
#include "richtext/TRTFFontMetrics.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// One token as text: kind, text, and the font when it differs from the case's usual one.
// "W'ab'" word, "B' '" break, "P" paragraph end, "A1" alignment change, "F'<x>'" field.
QString Describe(const TRTFToken& t, bool withFont) {
    QString s;
    switch (t.Kind) {
    case TRTFToken::Word:
        s = "W'" + t.Text + "'";
        break;
    case TRTFToken::Break:
        s = "B'" + t.Text + "'";
        break;
    case TRTFToken::ParEnd:
        s = "P";
        break;
    case TRTFToken::AlignChange:
        s = "A" + QString::number(t.Alignment);
        break;
    case TRTFToken::Field:
        s = "F'" + t.Text + "'=" + t.FieldName;
        break;
    default:
        s = "?";
    }
    if (withFont)
        s += QStringLiteral(" %1/%2/%3/%4/%5")
                 .arg(t.FontName)
                 .arg(t.FontSize)
                 .arg(t.Style)
                 .arg(t.Color.name())
                 .arg(t.Charset);
    return s;
}

QStringList Describe(const TRTFBasicDrawer& drawer, bool withFont) {
    QStringList out;
    for (const TRTFToken& t : drawer.Tokens())
        out << Describe(t, withFont);
    return out;
}

struct TokenCase {
    const char* rtf;
    QStringList tokens;
};

void ExpectTokens(const std::vector<TokenCase>& cases, bool withFont) {
    for (const TokenCase& c : cases) {
        TRTFDrawer drawer;
        drawer.LoadRTF(QString::fromLatin1(c.rtf));
        EXPECT_EQ(Describe(drawer, withFont), c.tokens) << c.rtf;
    }
}

const char* const kFonts = "{\\rtf1\\deff0{\\fonttbl{\\f0 Liberation Sans;}{\\f1\\fcharset204 DejaVu Serif;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;}";

QString WithTable(const char* body) {
    return QString::fromLatin1(kFonts) + QString::fromLatin1(body) + "}";
}

// The text of a line's tokens, marks left out.
QString LineText(const TRTFDrawer& drawer, const TRTFLine& line) {
    QString s;
    for (int i = line.First; i <= line.Last; ++i) {
        const TRTFToken& t = drawer.Tokens()[size_t(i)];
        if (t.Kind != TRTFToken::ParEnd && t.Kind != TRTFToken::AlignChange) s += t.Text;
    }
    return s;
}

QStringList LineTexts(const TRTFDrawer& drawer) {
    QStringList out;
    for (const TRTFLine& line : drawer.Lines())
        out << LineText(drawer, line);
    return out;
}

float WidthOf(const TRTFDrawer& drawer, int first, int last) {
    float w = 0;
    for (int i = first; i <= last; ++i)
        w += drawer.Tokens()[size_t(i)].Width;
    return w;
}

} // namespace

TEST(RTFDrawerTokens, TextSplitsIntoWordsBreaksAndMarks) {
    ExpectTokens(
        {
            {"ab cd", {"W'ab'", "B' '", "W'cd'"}},
            // A hyphen ends a word and allows a break without a visible space.
            {"ab-cd-e f", {"W'ab-'", "B''", "W'cd-'", "B''", "W'e'", "B' '", "W'f'"}},
            // The space after a control word ends the word.
            {"a\\tab b", {"W'a'", "B' '", "W'b'"}},
            {"a\\tab  b", {"W'a'", "B' '", "B' '", "W'b'"}},
            // Paragraph marks at the end make no tokens; those inside do.
            {"a\\par b\\par\\par", {"W'a'", "P", "W'b'"}},
            {"\\qc a\\qr\\qj\\ql", {"A1", "W'a'", "A2", "A3", "A0"}},
            // A line break ends the line as a paragraph mark does; a non-breaking space joins.
            {"a\\line b\\~c", {"W'a'", "P", "W'b'", QString("W'") + QChar(0xA0) + "'", "W'c'"}},
            {"\\pard x", {"A0", "W'x'"}},
            // Ignorable destinations and the parser's skipped ones leave nothing.
            {"{\\*\\generator Writer 7;}{\\info{\\title T}}a", {"W'a'"}},
            {"{\\*\\unknown {nested} text}b", {"W'b'"}},
            // Fields: the instruction names the field, the result is not shown.
            {"{\\field{\\*\\fldinst Name}{\\fldrslt old}} x", {"F'<Name>'=Name", "B' '", "W'x'"}},
            {"{\\field{\\*\\fldinst { MERGEFIELD \"Last Name\" \\\\* MERGEFORMAT }}{\\fldrslt \\u171?x\\u187?}}",
             {"F'<Last Name>'=Last Name"}},
            {"{\\field{\\fldinst  MERGEFIELD City \\\\* Upper}{\\fldrslt x}}.", {"F'<City>'=City", "W'.'"}},
            {"{\\field{\\*\\fldinst   }{\\fldrslt x}}", {}},
            {"{\\field{\\*\\fldinst}{\\fldrslt x}}", {}},
        },
        false);
}

TEST(RTFDrawerTokens, FontsFollowTheControlWords) {
    const QString ls = QStringLiteral(" Liberation Sans/");
    ExpectTokens(
        {
            // fs takes half points, rounded down; b0 switches bold off, b and b1 on.
            {"{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs21 a\\b b\\b0 c\\b1 d}",
             {"W'a' Liberation Sans/10/0/#000000/1", "W'b' Liberation Sans/10/1/#000000/1",
              "W'c' Liberation Sans/10/0/#000000/1", "W'd' Liberation Sans/10/1/#000000/1"}},
            {"{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\ul a\\ulnone\\i b\\strike\\i0 c\\ul0\\strike0 d}",
             {"W'a' Liberation Sans/10/4/#000000/1", "W'b' Liberation Sans/10/2/#000000/1",
              "W'c' Liberation Sans/10/8/#000000/1", "W'd' Liberation Sans/10/0/#000000/1"}},
            // A group keeps its font changes to itself.
            {"{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}\\f0{\\b\\fs40 a}b}",
             {"W'a' Liberation Sans/20/1/#000000/1", "W'b' Liberation Sans/10/0/#000000/1"}},
        },
        true);
    // plain and pard return to the default font at 10 points in colour 0; pard also aligns left.
    {
        TRTFDrawer drawer;
        drawer.LoadRTF(WithTable("\\f1\\fs40\\b\\cf1 x\\plain y\\f1\\b\\pard z"));
        EXPECT_EQ(Describe(drawer, true),
                  QStringList({"W'x' DejaVu Serif/20/1/#ff0000/204", "W'y'" + ls + "10/0/#000000/1",
                               "A0" + ls + "10/0/#000000/1", "W'z'" + ls + "10/0/#000000/1"}));
    }
    // Unknown fonts become Arial, unknown numbers the first entry; colours out of the table black.
    {
        TRTFDrawer drawer;
        drawer.LoadRTF("{\\rtf1{\\fonttbl{\\f3 Kartello No Such Face;}{\\f4 Times New Roman;}{\\f5 DejaVu Sans;}}"
                       "{\\colortbl;\\red0\\green0\\blue255;}\\f4 a\\f3 b\\f9 c\\f5\\cf1 d\\cf7 e}");
        EXPECT_EQ(Describe(drawer, true),
                  QStringList({"W'a' Times New Roman/10/0/#000000/1", "W'b' Arial/10/0/#000000/1",
                               "W'c' Arial/10/0/#000000/1", "W'd' DejaVu Sans/10/0/#0000ff/1",
                               "W'e' DejaVu Sans/10/0/#000000/1"}));
    }
    {
        TRTFDrawer drawer;
        drawer.LoadRTF("\\f2 a");
        EXPECT_EQ(Describe(drawer, true), QStringList({"W'a' Arial/10/0/#000000/1"}));
    }
}

TEST(RTFDrawerTokens, BytesAreReadInTheCharacterSetOfTheirFont) {
    TRTFDrawer drawer;
    // The group's end brings back the first font, and with it Windows-1252.
    drawer.LoadRTF(WithTable("{\\f1 \\'cf\\'f0\\'e8} \\'e4"));
    ASSERT_EQ(drawer.Tokens().size(), 3u);
    EXPECT_EQ(drawer.Tokens()[0].Text, QString::fromUtf8("При"));
    EXPECT_EQ(drawer.Tokens()[0].Charset, 204);
    EXPECT_EQ(drawer.Tokens()[2].Text, QString::fromUtf8("ä"));
    EXPECT_EQ(drawer.Tokens()[2].Charset, 1);
}

TEST(RTFDrawerTokens, FontNamesFallBackToArialOnlyWhenNothingMatchesTheirMetrics) {
    EXPECT_TRUE(RTFFontInstalled("DejaVu Sans"));
    EXPECT_TRUE(RTFFontInstalled("liberation serif"));
    // Office names resolve to metric-compatible families.
    EXPECT_TRUE(RTFFontInstalled("Arial"));
    EXPECT_TRUE(RTFFontInstalled("Courier New"));
    EXPECT_FALSE(RTFFontInstalled("Kartello No Such Face"));
    EXPECT_FALSE(RTFFontInstalled(""));
    // An office font measures as its stand-in does, so lines break where their writer saw them.
    TRTFDrawer drawer;
    drawer.LoadRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Liberation Sans;}{\\f2 DejaVu Sans;}}"
                   "\\f0 Wave\\f1 Wave\\f2 Wave}");
    ASSERT_EQ(drawer.Tokens().size(), 3u);
    EXPECT_EQ(drawer.Tokens()[0].FontName, "Arial");
    EXPECT_FLOAT_EQ(drawer.Tokens()[0].Width, drawer.Tokens()[1].Width);
    EXPECT_NE(drawer.Tokens()[1].Width, drawer.Tokens()[2].Width);
}

TEST(RTFDrawerTokens, MeasurementsScaleWithTheSizeAndAddUp) {
    TRTFDrawer drawer;
    drawer.LoadRTF(WithTable("\\fs20 Wave {\\fs40 Wave}"));
    ASSERT_EQ(drawer.Tokens().size(), 3u);
    const TRTFToken& small = drawer.Tokens()[0];
    const TRTFToken& large = drawer.Tokens()[2];
    ASSERT_EQ(small.CharPos.size(), 4u);
    EXPECT_GT(small.Width, 5.0f); // about 9 mm at 10 points
    EXPECT_LT(small.Width, 15.0f);
    EXPECT_FLOAT_EQ(small.CharPos.back(), small.Width);
    for (size_t i = 1; i < small.CharPos.size(); ++i)
        EXPECT_GT(small.CharPos[i], small.CharPos[i - 1]);
    EXPECT_NEAR(large.Width, 2 * small.Width, 0.01);
    EXPECT_NEAR(large.Height, 2 * small.Height, 0.02);
    EXPECT_GT(small.Height, small.Ascent);
    EXPECT_GT(drawer.Tokens()[1].Width, 0.0f);
    // The same text measures the same every time.
    TRTFDrawer again;
    again.LoadRTF(WithTable("\\fs20 Wave {\\fs40 Wave}"));
    EXPECT_EQ(again.Tokens()[0].CharPos, small.CharPos);
}

TEST(RTFDrawerTokens, MalformedTextRaisesAndKeepsWhatWasRead) {
    TRTFDrawer drawer;
    EXPECT_THROW(drawer.LoadRTF(WithTable("{\\b bold")), RTFParseException);
    ASSERT_EQ(Describe(drawer, false), QStringList({"W'bold'"}));
    EXPECT_GT(drawer.Tokens()[0].Width, 0.0f);
    EXPECT_THROW(drawer.LoadRTF("a}b"), RTFParseException);
    EXPECT_EQ(Describe(drawer, false), QStringList({"W'a'"}));
    // A new load starts afresh.
    drawer.LoadRTF("ok");
    EXPECT_EQ(Describe(drawer, false), QStringList({"W'ok'"}));
}

TEST(RTFDrawerTokens, FieldsTakeTheRecordsValuesInTheFieldsFont) {
    const QString rtf = WithTable("{\\b\\field{\\*\\fldinst Name}{\\fldrslt x}} and {\\field{\\*\\fldinst Gone}}.");
    auto lookup = [](const QString& field, QString& value) {
        if (field != "Name") return false;
        value = "Anna Maria";
        return true;
    };
    TRTFDrawer drawer;
    drawer.LoadRTF(rtf);
    drawer.ResolveFields({}); // no open dataset: the placeholders stay
    EXPECT_EQ(Describe(drawer, false),
              QStringList({"F'<Name>'=Name", "B' '", "W'and'", "B' '", "F'<Gone>'=Gone", "W'.'"}));
    drawer.ResolveFields(lookup);
    EXPECT_EQ(Describe(drawer, false),
              QStringList({"W'Anna'", "B' '", "W'Maria'", "B' '", "W'and'", "B' '", "F''=Gone", "W'.'"}));
    EXPECT_EQ(drawer.Tokens()[0].Style, TRTFToken::Bold);
    EXPECT_GT(drawer.Tokens()[2].Width, 0.0f);
    EXPECT_EQ(drawer.Tokens()[6].Width, 0.0f); // the missing field takes no room
}

// Label variables: words holding placeholders show the current values and can take new ones; other
// words and unknown names stay as written.
TEST(RTFDrawerTokens, LabelVariablesFillTheirWordsAgainForEveryLabel) {
    TRTFDrawer drawer;
    drawer.LoadRTF(WithTable("Nr. \\{lfdNr\\}/\\{GesNr\\} \\{Other\\}"));
    ASSERT_EQ(Describe(drawer, false), QStringList({"W'Nr.'", "B' '", "W'{lfdNr}/{GesNr}'", "B' '", "W'{Other}'"}));
    const float written = drawer.Tokens()[2].Width;
    QString number = "1";
    const auto expand = [&number](const QString& word) {
        QString s = word;
        return s.replace("{lfdNr}", number).replace("{GesNr}", "24");
    };
    drawer.Layout(100);
    EXPECT_TRUE(drawer.ExpandVariables(expand));
    EXPECT_EQ(drawer.Tokens()[2].Text, "1/24");
    EXPECT_EQ(drawer.Tokens()[4].Text, "{Other}");
    EXPECT_LT(drawer.Tokens()[2].Width, written);
    EXPECT_LT(drawer.LayoutWidth(), 0); // the lines are made again
    EXPECT_FALSE(drawer.ExpandVariables(expand));
    number = "12";
    EXPECT_TRUE(drawer.ExpandVariables(expand));
    EXPECT_EQ(drawer.Tokens()[2].Text, "12/24");
    EXPECT_EQ(drawer.Tokens()[2].CharPos.size(), 5u);

    // Character by character, as text along a circle is laid out.
    TRTFEllipseDrawer circle;
    circle.LoadRTF(WithTable("N\\{lfdNr\\} {\\b \\{lfdNr\\}}"));
    EXPECT_TRUE(circle.ExpandVariables(expand));
    EXPECT_EQ(Describe(circle, false), QStringList({"W'N'", "W'1'", "W'2'", "B' '", "W'1'", "W'2'"}));
    EXPECT_EQ(circle.Tokens()[4].Style, TRTFToken::Bold);
    number = "3";
    EXPECT_TRUE(circle.ExpandVariables(expand));
    EXPECT_EQ(Describe(circle, false), QStringList({"W'N'", "W'3'", "B' '", "W'3'"}));
}

TEST(RTFDrawerTokens, EllipseDrawerKeepsCharactersOnly) {
    TRTFEllipseDrawer drawer;
    drawer.LoadRTF(WithTable("\\qc ab c\\par {\\field{\\*\\fldinst N}}d"));
    EXPECT_EQ(Describe(drawer, false), QStringList({"W'a'", "W'b'", "B' '", "W'c'", "W'd'"}));
    float total = 0;
    for (const TRTFToken& t : drawer.Tokens())
        total += t.Width;
    EXPECT_FLOAT_EQ(drawer.TotalWidth(), total);
    EXPECT_GT(drawer.MaxTop(), 0.0f);
    EXPECT_LE(drawer.MaxTop(), drawer.Tokens()[0].Ascent);
}

TEST(RTFDrawerLayout, LinesBreakAtSpacesAndHyphens) {
    TRTFDrawer drawer;
    drawer.LoadRTF(WithTable("aaa bbb-ccc ddd"));
    // Tokens: aaa, " ", bbb-, "", ccc, " ", ddd. Room for "aaa bbb-" but not for "ccc".
    drawer.Layout(WidthOf(drawer, 0, 3) + 0.01);
    EXPECT_EQ(LineTexts(drawer), QStringList({"aaa bbb-", "ccc ddd"}));
    // The hyphen stays at the end of the first line; the break after it is dropped.
    EXPECT_EQ(drawer.Lines()[0].Last, 2);
    EXPECT_EQ(drawer.Lines()[1].First, 4);
    EXPECT_FLOAT_EQ(drawer.Lines()[0].Width, WidthOf(drawer, 0, 2));
    EXPECT_EQ(drawer.Lines()[0].Breaks, 1);
    EXPECT_FALSE(drawer.Lines()[0].ParEnd);
    EXPECT_TRUE(drawer.Lines()[1].ParEnd);
    EXPECT_FLOAT_EQ(drawer.TotalHeight(), drawer.Lines()[0].Height + drawer.Lines()[1].Height);

    // A break that does not fit ends the line and is dropped.
    drawer.Layout(WidthOf(drawer, 0, 0) + 0.01);
    EXPECT_EQ(LineTexts(drawer), QStringList({"aaa", "bbb-", "ccc", "ddd"}));
}

TEST(RTFDrawerLayout, AWordWiderThanTheBoxStandsAlone) {
    TRTFDrawer drawer;
    drawer.LoadRTF(WithTable("x verylongword y"));
    drawer.Layout(drawer.Tokens()[2].Width / 2);
    EXPECT_EQ(LineTexts(drawer), QStringList({"x", "verylongword", "y"}));
    drawer.Layout(1000);
    EXPECT_EQ(LineTexts(drawer), QStringList({"x verylongword y"}));
}

TEST(RTFDrawerLayout, ParagraphsMakeLinesButTrailingMarksDoNot) {
    struct Case {
        const char* body;
        QStringList lines;
    };
    const Case cases[] = {
        {"a b\\par\\par", {"a b"}},
        {"a\\par\\par b", {"a", "", "b"}},
        {"\\pard\\qc a\\par\\pard", {"a"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        TRTFDrawer drawer;
        drawer.LoadRTF(WithTable(c.body));
        drawer.Layout(100);
        EXPECT_EQ(LineTexts(drawer), c.lines) << c.body;
        for (const TRTFLine& line : drawer.Lines())
            EXPECT_GT(line.Height, 0.0f) << c.body; // an empty paragraph keeps its height
    }
}

TEST(RTFDrawerLayout, LinesKeepTheAlignmentInForce) {
    TRTFDrawer drawer;
    drawer.LoadRTF(WithTable("\\qc a\\par\\qr b\\par\\pard c d e"));
    drawer.Layout(drawer.Tokens()[7].Width * 3.5f); // "c d", then "e"
    ASSERT_EQ(drawer.Lines().size(), 4u);
    EXPECT_EQ(drawer.Lines()[0].Alignment, 1);
    EXPECT_EQ(drawer.Lines()[1].Alignment, 2);
    EXPECT_EQ(drawer.Lines()[2].Alignment, 0);
    EXPECT_EQ(drawer.Lines()[3].Alignment, 0);
}
