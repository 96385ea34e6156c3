/*
 * Tests JustifiedTextBox and RotatedTextBox by drawing onto a 300 by 300 white bitmap through a
 * canvas that records each ExtTextOut call and then passes it on. Each record holds the start
 * point, text, per-character advances and font escapement. Tests compare the recorded lines with
 * widths measured on the same canvas and font. H, the height of "Yy", is measured in SetUp, so
 * every expected position follows from the font set in the canvas constructor.
 */
#include "render/TextBoxes.h"
#include "platform/TPainterCanvas.h"

#include <QImage>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

// A bitmap surface that also notes every line of text drawn on it.
class NotingCanvas : public TPainterCanvas {
public:
    // One recorded draw; advances stay empty when the caller passed none, and escapement is read
    // when drawing, so a test sees the rotation in force at that moment.
    struct Call {
        QPoint at;
        QString text;
        std::vector<int> advances;
        int escapement;
    };
    // A fixed font makes TextWidth and TextHeight in the tests measure exactly what the boxes
    // measure.
    explicit NotingCanvas(QImage* img) : TPainterCanvas(img) {
        TFont f;
        f.Name = QStringLiteral("DejaVu Sans");
        f.Height = -12;
        SetFont(f);
    }
    void ExtTextOut(int x, int y, const QString& text, const TRect* clip, const int* advances) override {
        Call c{QPoint(x, y), text, {}, Font().Escapement};
        // Copies text.size() entries, one advance per character of the drawn line.
        if (advances) c.advances.assign(advances, advances + text.size());
        calls.push_back(c);
        // Forwarding keeps the bitmap drawn as usual, so recording does not change the output.
        TPainterCanvas::ExtTextOut(x, y, text, clip, advances);
    }
    std::vector<Call> calls;
};

struct TextFixture : ::testing::Test {
    QImage img{300, 300, QImage::Format_ARGB32_Premultiplied};
    NotingCanvas dc{&img};
    // Line height used by every expected position; 0 until SetUp runs.
    int H = 0;
    void SetUp() override {
        img.fill(Qt::white);
        H = dc.TextHeight(QStringLiteral("Yy"));
    }
    // Only the strings, in drawing order, for checking where lines were broken.
    std::vector<QString> Texts() const {
        std::vector<QString> out;
        for (const auto& c : dc.calls)
            out.push_back(c.text);
        return out;
    }
};

} // namespace

using JustifiedTextBoxTest = TextFixture;
using RotatedTextBoxTest = TextFixture;

// The box is exactly as wide as "abc", so "abcdefgh", which has no space, is cut into 3, 3 and 2
// characters; three lines give used = 3H, and line two starts at 10 + H.
TEST_F(JustifiedTextBoxTest, BreaksAtSpacesAndCuts) {
    const int w = dc.TextWidth(QStringLiteral("abc"));
    const int used = JustifiedTextBox(dc, QStringLiteral("abcdefgh"), TRect(10, 10, 10 + w, 200), 0, 0);
    EXPECT_EQ(Texts(), (std::vector<QString>{"abc", "def", "gh"}));
    EXPECT_EQ(used, 3 * H);
    EXPECT_EQ(dc.calls[1].at, QPoint(10, 10 + H));

    dc.calls.clear();
    const int w2 = dc.TextWidth(QStringLiteral("one two"));
    // "\r\n" ends a paragraph, and "three" cannot join "one two" within w2, so it gets its own
    // line.
    JustifiedTextBox(dc, QStringLiteral("one two three\r\nfour"), TRect(0, 0, w2, 200), 0, 0);
    EXPECT_EQ(Texts(), (std::vector<QString>{"one two", "three", "four"}));
}

TEST_F(JustifiedTextBoxTest, NeverHangsOrDrawsIntoNothing) {
    // A zero width or zero height returns 0 at once.
    EXPECT_EQ(JustifiedTextBox(dc, QStringLiteral("abc"), TRect(0, 0, 0, 50), 0, 0), 0);
    EXPECT_EQ(JustifiedTextBox(dc, QStringLiteral("abc"), TRect(0, 0, 50, 0), 0, 0), 0);
    EXPECT_TRUE(dc.calls.empty());
    // One unit wide: every line still takes a character; drawing stops below the box.
    JustifiedTextBox(dc, QString(5000, QChar('W')), TRect(0, 0, 1, 3 * H), 0, 0);
    // Four calls out of 5000 characters show that the loop ends on height rather than running
    // through the text.
    EXPECT_EQ(dc.calls.size(), 4u);
    EXPECT_EQ(dc.calls[0].text, QStringLiteral("W"));
}

TEST_F(JustifiedTextBoxTest, AlignmentAndJustification) {
    const QString text = QStringLiteral("aa b cc dd");
    // Seven units are left over on the first line, to be shared by its two spaces at indexes 2 and
    // 4.
    const int w = dc.TextWidth(QStringLiteral("aa b cc")) + 7;
    const TRect box(20, 0, 20 + w, 100);
    // The fourth and fifth arguments pick vertical and horizontal placement: (0, 3) justifies, (0,
    // 2) aligns right, and (2, 1) centres at the bottom.
    JustifiedTextBox(dc, text, box, 0, 3);
    ASSERT_EQ(Texts(), (std::vector<QString>{"aa b cc", "dd"}));
    const auto& adv = dc.calls[0].advances;
    ASSERT_EQ(adv.size(), 7u);
    EXPECT_EQ(std::accumulate(adv.begin(), adv.end(), 0), w); // the free 7 units went to the spaces
    EXPECT_EQ(adv[2] - dc.TextWidth(" "), 4);                 // 7 div 2 = 3, plus one from the remainder
    EXPECT_EQ(adv[4] - dc.TextWidth(" "), 3);
    EXPECT_TRUE(dc.calls[1].advances.empty()); // the paragraph's last line stays left-aligned
    EXPECT_EQ(dc.calls[1].at.x(), 20);

    dc.calls.clear();
    JustifiedTextBox(dc, QStringLiteral("dd"), box, 0, 2);
    EXPECT_EQ(dc.calls[0].at.x(), box.Right - dc.TextWidth(QStringLiteral("dd")));
    dc.calls.clear();
    const int used = JustifiedTextBox(dc, QStringLiteral("dd"), box, 2, 1);
    // The centre is (Left + Right - width) / 2, and bottom placement puts the line's top at 100 -
    // H.
    EXPECT_EQ(dc.calls[0].at, QPoint((box.Right + box.Left - dc.TextWidth(QStringLiteral("dd"))) / 2, 100 - H));
    EXPECT_EQ(used, 100); // T + y - top, with y at the bottom
}

TEST_F(RotatedTextBoxTest, TurnsLineStartsClockwise) {
    TRect bounds;
    bool fitted = false;
    const int h =
        RotatedTextBox(dc, QStringLiteral("Hi\r\nHo"), TRect(0, 0, 100, 100), bounds, RTB_LEFT | RTB_TOP, 90, &fitted);
    ASSERT_EQ(dc.calls.size(), 2u);
    EXPECT_EQ(dc.calls[0].escapement, -900);
    EXPECT_EQ(dc.calls[0].at, QPoint(100, 0)); // the top-left start turned about (50, 50)
    EXPECT_EQ(dc.calls[1].at, QPoint(100 - H, 0));
    EXPECT_EQ(dc.Font().Escapement, 0);
    EXPECT_TRUE(fitted);
    EXPECT_EQ(h, 2 * H);
    EXPECT_EQ(bounds.Left, 0);
    EXPECT_EQ(bounds.Top, 0);
    // bounds are reported in unrotated coordinates, two lines high.
    EXPECT_EQ(bounds.Bottom, 2 * H);
}

TEST_F(RotatedTextBoxTest, CutsWordsAndReportsOverflow) {
    const int w = dc.TextWidth(QStringLiteral("abc"));
    TRect bounds;
    bool fitted = true;
    // The box holds two lines of "abc" width, so the cut word fills both and "gh xy" is left over,
    // which clears fitted.
    RotatedTextBox(dc, QStringLiteral("abcdefgh xy"), TRect(0, 0, w, 2 * H), bounds, RTB_LEFT, 0, &fitted);
    // A line is drawn while the next one still fits; then the loop stops with text left over.
    EXPECT_EQ(Texts(), (std::vector<QString>{"abc", "def"}));
    EXPECT_FALSE(fitted);

    dc.calls.clear();
    // A width of 1 forces one character per line, and the height of 1 << 30 never stops the loop,
    // so only the line limit ends it.
    RotatedTextBox(dc, QString(20000, QChar('x')), TRect(0, 0, 1, 1 << 30), bounds, RTB_LEFT, 0, &fitted);
    EXPECT_EQ(dc.calls.size(), 10000u); // the line limit
}

TEST_F(RotatedTextBoxTest, VerticalPlacementAndJustify) {
    TRect bounds;
    const int w = dc.TextWidth(QStringLiteral("aa bb"));
    // RTB_JUSTIFY widens "aa bb" by 5 units to fill the box, and RTB_VCENTER puts the two-line
    // block at (100 - 2H) / 2.
    RotatedTextBox(dc, QStringLiteral("aa bb cc"), TRect(0, 0, w + 5, 100), bounds, RTB_JUSTIFY | RTB_VCENTER, 0);
    ASSERT_EQ(Texts(), (std::vector<QString>{"aa bb", "cc"}));
    EXPECT_EQ(dc.calls[0].at.y(), (100 - 2 * H) / 2);
    const auto& adv = dc.calls[0].advances;
    ASSERT_EQ(adv.size(), 5u);
    EXPECT_EQ(std::accumulate(adv.begin(), adv.end(), 0), w + 5);
    EXPECT_TRUE(dc.calls[1].advances.empty());
    EXPECT_EQ(bounds.Left, 0);
    // Under justification the bounds span the whole box width, not just the measured text.
    EXPECT_EQ(bounds.Right, w + 5);

    dc.calls.clear();
    // Right and bottom place the only line at Right minus its width and Bottom minus H.
    RotatedTextBox(dc, QStringLiteral("cc"), TRect(0, 0, 100, 100), bounds, RTB_RIGHT | RTB_BOTTOM, 0);
    EXPECT_EQ(dc.calls[0].at, QPoint(100 - dc.TextWidth(QStringLiteral("cc")), 100 - H));
}
