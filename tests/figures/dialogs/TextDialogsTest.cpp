/*
 * Checks the text-figure dialogs against fixed figures and a fake design: the plain text memo, the
 * circular text dialog, the field chooser, the symbol grid and the symbol dialog. Each test builds
 * a dialog without a parent, reads its preset widgets, drives them through the accessors the
 * dialogs expose, and then checks what the dialog returns or writes back. The symbol dialog tests
 * share persistent settings under one section, which their fixture erases before and after each
 * test so one test's stored font or checkbox state cannot reach the next.
 */
#include "base/TQDRegIniFile.h"
#include "common/TestSupport.h"
#include "controls/TRadioGroup.h"
#include "figures/IFigureDesign.h"
#include "figures/TCharSymbol.h"
#include "figures/TFieldText.h"
#include "figures/TRotateText.h"
#include "figures/TText.h"
#include "figures/dialogs/TCharSymbolDlg.h"
#include "figures/dialogs/TDlgRotText.h"
#include "figures/dialogs/TDlgText.h"
#include "figures/dialogs/TDlgTextField.h"
#include "figures/dialogs/TSymbolGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Fake design holding three fields as parallel lists, where index i of ids, names and values
// describes one field; for example FindField("100002") finds index 1 and yields name "Interpret"
// and value "b".
class FieldDesign : public IFigureDesign {
public:
    bool RecordPropertyStep(const QString&) override { return true; }
    void DropLastStep() override {}
    // Returns false and leaves both outputs untouched when the id is not in the list.
    bool FindField(const QString& id, QString& name, QString& value) const override {
        const int i = ids.indexOf(id);
        if (i < 0) return false;
        name = names[i];
        value = values[i];
        return true;
    }
    // An unknown id changes no value but still counts as a change.
    void SetFieldValue(const QString& id, const QString& value) override {
        const int i = ids.indexOf(id);
        if (i >= 0) values[i] = value;
        ++changes;
    }
    QStringList FieldIds() const override { return ids; }
    // The three lists must stay the same length, because FindField and SetFieldValue index all of
    // them with the position found in ids.
    QStringList ids{"100001", "100002", "100003"}, names{"Titel", "Interpret", "Jahr"}, values{"a", "b", "c"};
    int changes = 0;
};

TEST(TDlgText, TheMemoKeepsLinesAsCrLf) {
    TDlgText dialog(nullptr, QStringLiteral("eins\r\nzwei"));
    EXPECT_EQ(dialog.windowTitle(), "Text eingeben");
    // The memo shows the stored CR LF line breaks as plain newlines, and Text() turns them back
    // into CR LF.
    EXPECT_EQ(dialog.Memo()->toPlainText(), "eins\nzwei");
    dialog.Memo()->setPlainText(QStringLiteral("a\nb\nc"));
    EXPECT_EQ(dialog.Text(), "a\r\nb\r\nc");
}

TEST(TDlgRotText, PresetsFromTheFigureKeepsTheSpacingInRangeAndWritesBack) {
    TRotateText figure(nullptr);
    figure.SetText(QStringLiteral("rund"));
    figure.SetLetterSpacing(1.2);
    figure.SetCircleStyle(1);
    TDlgRotText dialog(nullptr, figure);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("kreisförmigerText"));
    EXPECT_EQ(dialog.TextEdit()->text(), "rund");
    EXPECT_EQ(dialog.TextEdit()->maxLength(), 255);
    // The spacing appears in the current locale's number format, so this comparison also holds
    // under a decimal comma.
    EXPECT_EQ(dialog.SpacingEdit()->text(), QLocale().toString(1.2));
    EXPECT_EQ(dialog.StyleGroup()->Items(),
              (QStringList{QStringLiteral("Text oben im Kreis"), QStringLiteral("Text unten im Kreis")}));
    EXPECT_EQ(dialog.CircleStyle(), 1);

    // Each case sets a start value, steps the spin box by a count, and expects the clamped result.
    struct Case {
        double start;
        int steps;
        double expected;
    };
    // Together the cases show a range of 0.1 to 5 and a step of 0.1: stepping down from 0.1 or up
    // from 5.0 stays put, 1.0 plus two steps gives 1.2, and setting 9.0 is clamped to 5.0.
    for (Case c : {Case{0.1, -1, 0.1}, {5.0, 1, 5.0}, {1.0, 2, 1.2}, {9.0, 0, 5.0}}) {
        dialog.SpacingEdit()->setValue(c.start);
        dialog.SpacingEdit()->stepBy(c.steps);
        EXPECT_NEAR(dialog.LetterSpacing(), c.expected, 1e-9) << c.start << " " << c.steps;
    }

    dialog.TextEdit()->setText(QStringLiteral("neu"));
    dialog.SpacingEdit()->setValue(2.5);
    dialog.StyleGroup()->SetItemIndex(0);
    // The edits reach the figure only through ApplyTo; up to this call the figure still holds
    // "rund", 1.2 and style 1.
    dialog.ApplyTo(figure);
    EXPECT_EQ(figure.Text(), "neu");
    EXPECT_DOUBLE_EQ(figure.LetterSpacing(), 2.5);
    EXPECT_EQ(figure.CircleStyle(), 0);
}

TEST(TDlgTextField, ChoosesTheFiguresFieldAndKeepsEditedValuesPerName) {
    FieldDesign design;
    TDlgTextField dialog(nullptr, &design, QStringLiteral("100002"));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Feld auswählen"));
    ASSERT_EQ(dialog.Names()->count(), 3);
    EXPECT_EQ(dialog.Names()->item(2)->text(), "Jahr");
    // The preset id "100002" is the second entry in the fake's ids list, so the second name is
    // selected.
    EXPECT_EQ(dialog.Current(), 1);
    EXPECT_EQ(dialog.Value(), "b");
    EXPECT_EQ(dialog.ValueEdit()->maxLength(), 250);

    dialog.ValueEdit()->setText(QStringLiteral("B!"));
    // Switching to another name shows that field's value, while the edited text of the field that
    // was left is kept in the dialog's working copy.
    dialog.SetCurrent(0);
    EXPECT_EQ(dialog.Value(), "a");
    dialog.SetCurrent(1);
    EXPECT_EQ(dialog.Value(), "B!"); // the working copy kept it
    EXPECT_EQ(dialog.ChosenId(), "100002");
    // The design's changes counter is not checked here; the design's own value list shows that no
    // write happened.
    EXPECT_EQ(design.values[1], "b"); // nothing reaches the design before OK

    TDlgTextField unknown(nullptr, &design, QStringLiteral("777"));
    // An id the design does not know falls back to the first name rather than leaving nothing
    // selected.
    EXPECT_EQ(unknown.Current(), 0); // the first name
}

TEST(TDlgTextField, ADoubleClickConfirms) {
    FieldDesign design;
    TDlgTextField dialog(nullptr, &design, QString());
    dialog.SetCurrent(2);
    // The signal is emitted directly, so no real mouse input is needed to reach the dialog's
    // double-click handler.
    emit dialog.Names()->itemDoubleClicked(dialog.Names()->item(2));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenId(), "100003");
}

TEST(TSymbolGrid, CellsMapToCodesAndTheLastRowsAreBlank) {
    // The shown codes fit code = 32 + row × 8 + column: cell (0,0) gives 32, and cell (7,27) gives
    // 32 + 216 + 7 = 255.
    EXPECT_EQ(TSymbolGrid::CodeAt(0, 0), 32);
    EXPECT_EQ(TSymbolGrid::CodeAt(7, 27), 255);
    EXPECT_TRUE(TSymbolGrid::Selectable(7, 27));
    for (int row = 28; row < 32; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_FALSE(TSymbolGrid::Selectable(column, row)) << column << "," << row;
    TSymbolGrid grid;
    // 8 columns by 32 rows at 480 by 1920 pixels means 60-pixel square cells.
    EXPECT_EQ(grid.size(), QSize(480, 1920));
    EXPECT_TRUE(grid.SetCell(3, 2));
    // The blank rows are refused, and the cell chosen before stays current, so the code is still
    // that of (3,2): 3 + 2 × 8 + 32 = 51.
    EXPECT_FALSE(grid.SetCell(0, 28));
    EXPECT_EQ(grid.CurrentCode(), 3 + 16 + 32);
    grid.SetFontName(QStringLiteral("DejaVu Sans")); // another font: back to the first cell
    EXPECT_EQ(grid.CurrentCode(), 32);
    // The character fits the cell less 10 pixels.
    const int size = grid.GlyphPixelSize(QStringLiteral("W"));
    EXPECT_GE(size, 2);
    EXPECT_LE(size, 50);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size);
    // With 60-pixel cells, keeping 10 pixels free leaves the glyph less than 50 pixels wide.
    EXPECT_LT(QFontMetrics(font).horizontalAdvance(QStringLiteral("W")), 50);
}

class TCharSymbolDlgTest : public ::testing::Test {
protected:
    // Erasing the section in both SetUp and TearDown keeps stored dialog choices from leaking into
    // other tests or from earlier runs.
    void SetUp() override { Settings().EraseSection(QStringLiteral("CharSymbolDlg")); }
    void TearDown() override { Settings().EraseSection(QStringLiteral("CharSymbolDlg")); }
};

TEST_F(TCharSymbolDlgTest, TheFontListIsSortedAndTheStoredFontOrTheFirstIsChosen) {
    const QStringList all = TCharSymbolDlg::FontFamilies(false);
    ASSERT_TRUE(all.contains(QStringLiteral("DejaVu Sans")));
    for (int i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].compare(all[i], Qt::CaseInsensitive), 0);
    for (const QString& family : TCharSymbolDlg::FontFamilies(true))
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) << family.toStdString();

    Settings().WriteBool(QStringLiteral("CharSymbolDlg"), QStringLiteral("OnlySymbols"), false);
    // The stored name is in lower case, and the dialog is expected to match it to the installed
    // family "DejaVu Sans".
    Settings().WriteString(QStringLiteral("CharSymbolDlg"), QStringLiteral("Fontname"), QStringLiteral("dejavu sans"));
    {
        TCharSymbolDlg dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Symbol");
        EXPECT_FALSE(dialog.OnlySymbols());
        EXPECT_EQ(dialog.FontName(), "DejaVu Sans");
        EXPECT_EQ(dialog.Grid()->FontName(), "DejaVu Sans");
        EXPECT_EQ(dialog.OnlySymbolsBox()->text(), "nur Symbol Fonts anzeigen");
    }
    Settings().WriteString(QStringLiteral("CharSymbolDlg"), QStringLiteral("Fontname"),
                           QStringLiteral("Keine Schrift"));
    // When the stored font is not installed, the dialog chooses the first family of the full list,
    // because OnlySymbols was stored as false.
    TCharSymbolDlg dialog(nullptr);
    EXPECT_EQ(dialog.FontName(), all.first());
}

TEST_F(TCharSymbolDlgTest, ClosingStoresTheChoiceAndOkMakesTheSymbol) {
    TCharSymbolDlg dialog(nullptr);
    // The section was erased in SetUp, so this is the value used when nothing is stored.
    EXPECT_TRUE(dialog.OnlySymbols()); // the default
    dialog.SetOnlySymbols(false);
    dialog.SetFontName(QStringLiteral("DejaVu Sans"));
    // Column 1, row 4 gives 32 + 4 × 8 + 1 = 65.
    dialog.Grid()->SetCell(1, 4); // 'A'
    EXPECT_EQ(dialog.Code(), 65);
    dialog.reject(); // stored also when cancelled
    EXPECT_FALSE(Settings().ReadBool(QStringLiteral("CharSymbolDlg"), QStringLiteral("OnlySymbols"), true));
    EXPECT_EQ(Settings().ReadString(QStringLiteral("CharSymbolDlg"), QStringLiteral("Fontname"), QString()),
              "DejaVu Sans");

    // A double click on a cell confirms.
    TCharSymbolDlg again(nullptr);
    EXPECT_EQ(again.FontName(), "DejaVu Sans");
    // Assuming 60-pixel cells, x 90 falls in column 90 / 60 = 1 and y 270 falls in row 270 / 60 =
    // 4, the same cell as above.
    const QPointF cell(90, 270); // column 1, row 4
    QMouseEvent click(QEvent::MouseButtonDblClick, cell, again.Grid()->mapToGlobal(cell), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(again.Grid(), &click);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.Code(), 65);
}

} // namespace
