/*
 * Checks that the format bar's font-name box, font-size box and style buttons follow the selection
 * of the active design, and that choices made there reach both the selected texts and the defaults
 * for new text. The fixture opens a new document and finds both combo boxes by object name.
 * Figures get their design index from the order in which they are added, and the tests select them
 * by that index. Every read of the bar first forces the refresh that a selection change would
 * trigger. User choices are imitated by emitting textActivated on a box or triggering an action.
 */
#include "MasterTestSupport.h"

#include "figures/TFieldText.h"
#include "figures/TRTFText.h"
#include "figures/TRotateRTFText.h"
#include "figures/TRotateText.h"
#include "figures/TText.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

// The font boxes of the format bar show the font of the selected texts, and with no text selected
// the font that new text gets.

namespace {

class FormatBarTest : public MasterWindowTest {
protected:
    void SetUp() override {
        MasterWindowTest::SetUp();
        master->NewDocument();
        // Both boxes are found by object name; if either is missing, the ASSERT fails in SetUp and
        // gtest skips the test body.
        name = master->findChild<QComboBox*>(QStringLiteral("cbFontName"));
        size = master->findChild<QComboBox*>(QStringLiteral("cbFontSize"));
        ASSERT_TRUE(name && size);
    }
    // What the boxes show after the refresh that follows every change of the selection.
    std::pair<QString, QString> Shown() {
        // Without this refresh the boxes could still show the state from before the last selection
        // change.
        master->RefreshNow();
        return {name->currentText(), size->currentText()};
    }
    // Every text gets the same frame at (30, 20), 40 by 12, so only the class and the font differ
    // between cases. AddFigure takes the figure by move, and the cast reference points at the
    // figure now held by the design.
    template <class T> T& AddText(const QString& font, int points) {
        auto figure = MakeFigure<T>(&master->ActiveChild()->Document(), 30, 20, 40, 12);
        figure->SetFontName(font);
        figure->SetFontSize(points);
        return static_cast<T&>(Design().AddFigure(std::move(figure)));
    }
    // A rich text takes its font only from its RTF, so no font name or size is set here. It sits
    // lower, at y 40, than the plain texts.
    TRTFText& AddRichText(const char* rtf) {
        auto figure = MakeFigure<TRTFText>(&master->ActiveChild()->Document(), 30, 40, 40, 12);
        figure->SetRTF(QString::fromLatin1(rtf));
        return static_cast<TRTFText&>(Design().AddFigure(std::move(figure)));
    }

    QComboBox* name = nullptr;
    QComboBox* size = nullptr;
};

TEST_F(FormatBarTest, WithNothingSelectedTheBoxesShowWhatNewTextGets) {
    const std::pair<QString, QString> shown = Shown();
    EXPECT_EQ(shown.first, QStringLiteral("Arial"));
    EXPECT_EQ(shown.second, QStringLiteral("12"));
    const TToolDefaults defaults = master->ToolDefaults();
    EXPECT_EQ(defaults.EffectiveFontName(), shown.first);
    EXPECT_EQ(QString::number(defaults.EffectiveFontSize()), shown.second);
}

TEST_F(FormatBarTest, TheBoxesShowTheFontOfTheSelectedTexts) {
    AddText<TText>(QStringLiteral("Liberation Serif"), 20);                                          // 0
    AddText<TRotateText>(QStringLiteral("DejaVu Sans"), 9);                                          // 1
    AddText<TFieldText>(QStringLiteral("Liberation Serif"), 14);                                     // 2
    // RTF sizes are in half-points. The box must report the first character's \fs36 as 18 points,
    // not the \fs20 (10 points) of the rest.
    AddRichText("{\\rtf1{\\fonttbl{\\f0 Liberation Mono;}{\\f1 Arial;}}\\f0\\fs36 A\\f1\\fs20 bc}"); // 3
    AddBox();                                                                                        // 4
    auto circle = MakeFigure<TRotateRTFText>(&master->ActiveChild()->Document(), 60, 60, 40, 40);
    circle->SetRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 DejaVu Serif;}}\\f0\\fs16 Rund}"));
    Design().AddFigure(std::move(circle)); // 5
    // An empty expected string means the selected texts disagree and the box shows nothing.
    // Non-text figures in a selection are ignored. A selection with no text at all falls back to
    // the new-text defaults.
    struct Case {
        const char* what;
        std::vector<int> selected;
        const char* name;
        const char* size;
    } const cases[] = {
        {"plain text", {0}, "Liberation Serif", "20"},
        {"turned text", {1}, "DejaVu Sans", "9"},
        {"field text", {2}, "Liberation Serif", "14"},
        {"rich text: its first character", {3}, "Liberation Mono", "18"},
        {"rich text on a circle", {5}, "DejaVu Serif", "8"},
        {"a text and a rectangle", {4, 1}, "DejaVu Sans", "9"},
        {"texts of one font in two sizes", {0, 2}, "Liberation Serif", ""},
        {"texts of two fonts", {0, 1}, "", ""},
        {"a rectangle: what new text gets", {4}, "Arial", "12"},
        {"nothing", {}, "Arial", "12"},
    };
    for (const Case& c : cases) {
        // Clearing first stops each case's selection from adding to the previous case's.
        Design().ClearSelection();
        for (int index : c.selected)
            Design().SelectFigure(index);
        EXPECT_EQ(Shown(), std::make_pair(QString::fromLatin1(c.name), QString::fromLatin1(c.size))) << c.what;
    }
}

TEST_F(FormatBarTest, AChoiceInTheBoxesChangesTheSelectedTextAndWhatNewTextGets) {
    TText& text = AddText<TText>(QStringLiteral("Liberation Serif"), 20);
    Design().SelectFigure(0);
    ASSERT_EQ(Shown().first, QStringLiteral("Liberation Serif"));
    // textActivated is the signal a pick from the list would send, and the bar applies it to the
    // selected text and to the defaults.
    emit name->textActivated(QStringLiteral("DejaVu Sans"));
    emit size->textActivated(QStringLiteral("16"));
    EXPECT_EQ(text.Font().Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(text.Font().Size(), 16);
    EXPECT_EQ(Shown(), std::make_pair(QStringLiteral("DejaVu Sans"), QStringLiteral("16")));
    // What the user chose stays for new text once nothing is selected.
    Design().ClearSelection();
    EXPECT_EQ(Shown(), std::make_pair(QStringLiteral("DejaVu Sans"), QStringLiteral("16")));
    EXPECT_EQ(master->ToolDefaults().EffectiveFontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(master->ToolDefaults().EffectiveFontSize(), 16);
    // A size the box cannot read counts as 8 points, and the box says so.
    Design().SelectFigure(0);
    // The edit text is set too, so the box holds the unreadable entry when it is activated.
    size->setEditText(QStringLiteral("gross"));
    emit size->textActivated(QStringLiteral("gross"));
    // The unparsable entry is applied as 8 points, and after the refresh the box shows that value
    // rather than the typed word.
    EXPECT_EQ(text.Font().Size(), 8);
    EXPECT_EQ(Shown().second, QStringLiteral("8"));
}

// The style buttons show the styles all selected texts have; one pressed changes that style only.
TEST_F(FormatBarTest, AStyleButtonChangesOnlyItsStyle) {
    TText& italic = AddText<TText>(QStringLiteral("Liberation Serif"), 20);
    // Italic is switched on first, so the later Bold press can be checked against a style that was
    // already present.
    italic.SetFontStyle(TFigure::StyleItalic, 0);
    // Underline covers the whole rich text but bold covers only its last word. Underline must
    // therefore show checked and Bold unchecked.
    TRTFText& rich = AddRichText("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\\ul under {\\b bold}}");
    QAction* bold = master->Action(QStringLiteral("cmdFett"));
    QAction* slanted = master->Action(QStringLiteral("cmdKursiv"));
    QAction* underline = master->Action(QStringLiteral("cmdUnderline"));
    ASSERT_TRUE(bold && slanted && underline);

    Design().SelectFigure(0);
    master->RefreshNow();
    EXPECT_TRUE(slanted->isChecked());
    EXPECT_FALSE(bold->isChecked());
    bold->trigger();
    EXPECT_TRUE(italic.Font().Bold);
    EXPECT_TRUE(italic.Font().Italic) << "pressing Bold keeps the italics";

    Design().ClearSelection();
    Design().SelectFigure(1);
    master->RefreshNow();
    EXPECT_TRUE(underline->isChecked());
    EXPECT_FALSE(bold->isChecked()) << "only part of the rich text is bold";
    underline->trigger();
    // No underline word is left, and the bold word (\b, not \blue) still is.
    EXPECT_FALSE(rich.RTF().contains(QRegularExpression(QStringLiteral("\\\\ul(?![a-z])")))) << rich.RTF().toStdString();
    EXPECT_TRUE(rich.RTF().contains(QRegularExpression(QStringLiteral("\\\\b(?![a-z])")))) << rich.RTF().toStdString();
}

} // namespace
