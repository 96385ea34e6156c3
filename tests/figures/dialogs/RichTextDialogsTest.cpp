/*
 * Tests the dialogs for rich-text figures: plain rich text with margins and frame, text on a
 * circle, and the counter field, plus their registration by class byte. Each test sets a figure
 * up, opens a dialog on it, changes its named child widgets as a user would, calls ApplyTo and
 * reads the figure back. A second dialog on the same figure shows that values also load into the
 * widgets.
 */
#include "common/DialogChild.h"
#include "figures/dialogs/RichTextDialogs.h"
#include "common/TestSupport.h"
#include "figures/FigureDialogs.h"
#include "figures/IFigureDesign.h"
#include "figures/TRotateRTFText.h"
#include "figures/TZaehlerfeld.h"
#include "figures/dialogs/TDlgRTFRotText.h"
#include "figures/dialogs/TDlgRTFText.h"
#include "figures/dialogs/TMergeFieldTextEdit.h"
#include "figures/dialogs/TRichTextEdit.h"
#include "figures/dialogs/TZaehlerfeldDlg.h"
#include "richtext/RTFDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// A design with two fields.
class TwoFieldDesign : public IFigureDesign {
public:
    // Every property step is accepted and none is dropped, so undo plays no part here.
    bool RecordPropertyStep(const QString&) override { return true; }
    void DropLastStep() override {}
    QStringList FieldIds() const override { return {QStringLiteral("1"), QStringLiteral("2")}; }
    // Id 1 is named Vorname and any other id Ort, and both values are empty.
    bool FindField(const QString& id, QString& name, QString& value) const override {
        name = id == QLatin1String("1") ? QStringLiteral("Vorname") : QStringLiteral("Ort");
        value.clear();
        return true;
    }
};

// A small RTF text with one font and the word Alt, for figures to start from.
const QString kRtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 Alt}");

} // namespace

TEST(TDlgRTFText, OkWritesTextMarginsFrameAndPenBack) {
    TwoFieldDesign design;
    TRTFText figure(nullptr);
    figure.SetDesign(&design);
    figure.SetRTF(kRtf);
    TDlgRTFText dialog(nullptr, figure);
    // Names come from the design's ids through FindField, in id order.
    EXPECT_EQ(dialog.FieldNames(), QStringList({QStringLiteral("Vorname"), QStringLiteral("Ort")}));
    EXPECT_EQ(Child<QPushButton>(dialog, "BtnFeld")->menu()->actions().size(), 2);
    EXPECT_FALSE(Child<QCheckBox>(dialog, "chkRahmen")->isChecked());

    // \fs counts half-points, so \fs36 is the 18-point size checked below.
    dialog.Editor()->SetRTF(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs36\\b Neu }"));
    dialog.Editor()->Editor()->moveCursor(QTextCursor::End);
    // With the caret at the end, the field goes in after Neu and is stored as an RTF field
    // instruction.
    dialog.InsertField(QStringLiteral("Ort"));
    Child<QDoubleSpinBox>(dialog, "edRandLinks")->setValue(2.5);
    Child<QDoubleSpinBox>(dialog, "edRandUnten")->setValue(4);
    Child<QCheckBox>(dialog, "chkRahmen")->setChecked(true);
    Child<QComboBox>(dialog, "cbEcken")->setCurrentIndex(TRTFText::CornerRounded);
    Child<QDoubleSpinBox>(dialog, "edRadius")->setValue(3.5);
    Child<QDoubleSpinBox>(dialog, "edStiftbreite")->setValue(0.7);
    dialog.ApplyTo(figure);

    EXPECT_TRUE(figure.RTF().contains(QLatin1String("Neu")));
    EXPECT_TRUE(figure.RTF().contains(QLatin1String("fldinst Ort")));
    EXPECT_EQ(figure.CharProperty().Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(figure.CharProperty().Size, 18);
    EXPECT_EQ(figure.CharProperty().Style, TRTFProperty::Bold);
    EXPECT_DOUBLE_EQ(figure.RandLinks(), 2.5);
    EXPECT_DOUBLE_EQ(figure.RandUnten(), 4);
    // The top margin was not changed in the dialog and stays at 1.
    EXPECT_DOUBLE_EQ(figure.RandOben(), 1);
    // Checking the frame gives the pen a solid style with the width from the dialog.
    EXPECT_EQ(figure.PenStyle(), TLinePen::StyleSolid);
    EXPECT_DOUBLE_EQ(figure.PenWidth(), 0.7);
    EXPECT_EQ(figure.CornerStyle(), TRTFText::CornerRounded);
    EXPECT_FLOAT_EQ(figure.CornerRadius(), 3.5f);

    // Hiding the frame clears the pen again.
    TDlgRTFText again(nullptr, figure);
    EXPECT_TRUE(Child<QCheckBox>(again, "chkRahmen")->isChecked());
    Child<QCheckBox>(again, "chkRahmen")->setChecked(false);
    again.ApplyTo(figure);
    EXPECT_EQ(figure.PenStyle(), TLinePen::StyleNone);
}

TEST(TDlgRTFText, ANewTextStartsInTheFiguresFontAndWithoutFieldsTheMenuIsOff) {
    TRTFText figure(nullptr);
    TRTFProperty font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.Size = 20;
    font.Style = TRTFProperty::Italic;
    figure.SetCharProperty(font);
    TDlgRTFText dialog(nullptr, figure);
    // Without a design there are no fields, so the field button is disabled.
    EXPECT_FALSE(Child<QPushButton>(dialog, "BtnFeld")->isEnabled());
    dialog.Editor()->Editor()->insertPlainText(QStringLiteral("Hallo"));
    dialog.ApplyTo(figure);
    // FirstCharProperty reads the first character's font from the stored RTF, so the typed text
    // took the figure's font.
    EXPECT_EQ(FirstCharProperty(figure.RTF()).Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(figure.CharProperty().Size, 20);
    EXPECT_EQ(figure.CharProperty().Style, TRTFProperty::Italic);
}

TEST(TDlgRTFRotText, OkWritesTextSpacingStyleAndAlignmentBack) {
    TRotateRTFText figure(nullptr);
    figure.SetRTF(kRtf);
    figure.SetLetterSpacing(9); // beyond what the dialog offers
    TDlgRTFRotText dialog(nullptr, figure);
    // The spin box clamps the 9 to its maximum.
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(dialog, "edAbstand")->value(), TDlgRTFRotText::kMaxSpacing);
    Child<QDoubleSpinBox>(dialog, "edAbstand")->setValue(1.3);
    // Style index 1 maps to CircleBottom, and the alignment index is stored as it stands.
    Child<QComboBox>(dialog, "cbStil")->setCurrentIndex(1);
    Child<QComboBox>(dialog, "cbAusrichtung")->setCurrentIndex(2);
    dialog.Editor()->SetRTF(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 Kreis}"));
    dialog.ApplyTo(figure);
    EXPECT_DOUBLE_EQ(figure.LetterSpacing(), 1.3);
    EXPECT_EQ(figure.CircleStyle(), TRotateRTFText::CircleBottom);
    EXPECT_EQ(figure.HAlign(), 2);
    EXPECT_TRUE(figure.RTF().contains(QLatin1String("Kreis")));
    EXPECT_EQ(figure.CharProperty().Name, QStringLiteral("DejaVu Sans"));
}

TEST(TZaehlerfeldDlg, PreviewsFiveValuesAndOkStoresAllFields) {
    TZaehlerfeld figure(nullptr);
    figure.SetPrefix(QStringLiteral("Nr. "));
    figure.SetIncrement(5);
    TZaehlerfeldDlg dialog(nullptr, figure);
    // Prefix and increment are not offered for editing, yet ApplyTo keeps them.
    EXPECT_FALSE(Child<QLineEdit>(dialog, "edPrefix")->isVisibleTo(&dialog));
    EXPECT_FALSE(Child<QSpinBox>(dialog, "edSchrittweite")->isVisibleTo(&dialog));
    Child<QSpinBox>(dialog, "edStartwert")->setValue(-7);
    Child<QSpinBox>(dialog, "edStellen")->setValue(3);
    Child<QCheckBox>(dialog, "chkAktualisieren")->setChecked(false);
    // Start -7, step 5, 3 digits. The minus comes before the zero padding, so -7 gives Nr. -007,
    // and 3 gives Nr. 003 with no sign.
    const QStringList expected = {QStringLiteral("Nr. -007"), QStringLiteral("Nr. -002"), QStringLiteral("Nr. 003"),
                                  QStringLiteral("Nr. 008"), QStringLiteral("Nr. 013")};
    EXPECT_EQ(dialog.PreviewTexts(), expected);
    QListWidget* preview = Child<QListWidget>(dialog, "lbVorschau");
    ASSERT_EQ(preview->count(), 5);
    EXPECT_EQ(preview->item(4)->text(), expected[4]);

    dialog.ApplyTo(figure);
    EXPECT_EQ(figure.Value(), -7);
    EXPECT_EQ(figure.Digits(), 3);
    EXPECT_EQ(figure.Increment(), 5);
    EXPECT_EQ(figure.Prefix(), QStringLiteral("Nr. "));
    EXPECT_FALSE(figure.UpdateAfterPrint());
    // The figure's text is written anew from the start value.
    EXPECT_TRUE(figure.RTF().contains(QLatin1String("Nr. -007")));
}

TEST(RichTextDialogs, AreInstalledForTheirClasses) {
    RegisterRichTextDialogs();
    for (uint8_t classByte : {TRTFText::kClassByte, TRotateRTFText::kClassByte, TZaehlerfeld::kClassByte})
        EXPECT_TRUE(HasFigureDialog(classByte)) << int(classByte);
    for (uint8_t classByte : {TRTFText::kClassByte, TRotateRTFText::kClassByte, TZaehlerfeld::kClassByte})
        SetFigureDialog(classByte, {});
}
