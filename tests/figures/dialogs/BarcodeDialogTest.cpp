/*
 * Tests the barcode dialog, which edits its own copy of a TQDBarcode engine. It covers the type
 * list, the text input with its per-type character filter and check digit, and binding the text to
 * a data field. Keys are sent as real key events so the input's filter runs, and a record source
 * that knows one field supplies a bound field's value.
 */
#include "barcode/TQDBarcode.h"
#include "common/DialogChild.h"
#include "common/TestSupport.h"
#include "figures/FigureDialogs.h"
#include "figures/TBarcode.h"
#include "figures/TDataRecordSource.h"
#include "figures/dialogs/FigureDialogSet.h"
#include "figures/dialogs/TBarcodeDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Types the characters into the input as key presses.
void Type(QLineEdit* edit, const QString& keys) {
    // Each character goes as a key press and release with key code 0 and the character as text, so
    // the line edit's validator decides whether it is inserted.
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

class OneRecord : public TDataRecordSource {
public:
    // Only the field named Artikel has a value; any other name reports false and leaves value
    // untouched.
    bool FieldValue(const QString& name, QString& value) const override {
        if (name != u"Artikel") return false;
        value = QStringLiteral("400638133393");
        return true;
    }
};

TEST(TBarcodeDlg, ShowsTheEngineAndEditsAWorkingCopy) {
    TQDBarcode engine;
    engine.SetBarcodeType(1);
    engine.SetText(QStringLiteral("400638133393"));
    engine.SetAddOn(QStringLiteral("12"));
    TBarcodeDlg dialog(nullptr, engine);
    auto* type = Child<QComboBox>(dialog, "cbTyp");
    ASSERT_EQ(type->count(), TQDBarcode::TypeCount());
    EXPECT_EQ(type->itemText(0), "EAN 8");
    // Each list entry carries its type number as data, here the engine's 1.
    EXPECT_EQ(type->currentData().toInt(), 1);
    EXPECT_EQ(Child<QLineEdit>(dialog, "edText")->text(), "400638133393");
    // The input length follows the barcode type: 12 characters for this one.
    EXPECT_EQ(Child<QLineEdit>(dialog, "edText")->maxLength(), 12);
    EXPECT_EQ(Child<QLineEdit>(dialog, "edZusatz")->text(), "12");
    EXPECT_EQ(Child<QLabel>(dialog, "lblPruefziffer")->text(), "1");
    EXPECT_FALSE(Child<QCheckBox>(dialog, "chPruefziffer")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(dialog, "chAECOCcompatible")->isVisibleTo(&dialog));
    // No data fields: nothing to bind to.
    EXPECT_FALSE(Child<QWidget>(dialog, "panDBFeld")->isVisibleTo(&dialog));

    // Typing: the EAN filter refuses letters; the text and its check digit follow.
    auto* text = Child<QLineEdit>(dialog, "edText");
    text->clear();
    // x and z are refused, leaving the 12 digits.
    Type(text, QStringLiteral("40x063813339z3"));
    EXPECT_EQ(text->text(), "400638133393");
    EXPECT_EQ(dialog.Engine().Text(), "400638133393");
    EXPECT_EQ(Child<QLabel>(dialog, "lblPruefziffer")->text(), "1");

    // A new type clears the inputs and sets the dialog up for it; Code 39 types capitals.
    type->setCurrentIndex(6);
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(dialog.Engine().BarcodeType(), 6);
    EXPECT_TRUE(dialog.Engine().Text().isEmpty());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "edZusatz")->isVisibleTo(&dialog));
    EXPECT_TRUE(Child<QCheckBox>(dialog, "chPruefziffer")->isEnabled());
    EXPECT_EQ(Child<QLabel>(dialog, "lblValidEntries")->text(), "0-9, A-Z, -.$/+%");
    Type(text, QStringLiteral("code#39"));
    // Lower case is raised to capitals and # is refused.
    EXPECT_EQ(text->text(), "CODE39");
    EXPECT_TRUE(dialog.Engine().IsValid());

    // The caller's engine is untouched until it takes the copy back.
    EXPECT_EQ(engine.BarcodeType(), 1);
    EXPECT_EQ(engine.Text(), "400638133393");
}

TEST(TBarcodeDlg, ABoundFieldGivesTheTextAndLocksTheInputs) {
    TQDBarcode engine;
    engine.SetBarcodeType(1);
    OneRecord record;
    TBarcodeDlg dialog(nullptr, engine, {QStringLiteral("Artikel"), QStringLiteral("Preis")}, &record);
    EXPECT_TRUE(Child<QWidget>(dialog, "panDBFeld")->isVisibleTo(&dialog));
    auto* fields = Child<QComboBox>(dialog, "cbDatenbankfelder");
    // An empty first entry, meaning no binding, then the two given field names.
    ASSERT_EQ(fields->count(), 3);
    EXPECT_TRUE(fields->itemText(0).isEmpty());
    fields->setCurrentIndex(1);
    EXPECT_EQ(dialog.Engine().FieldName(), "Artikel");
    // The text is read from the record source for the bound field.
    EXPECT_EQ(dialog.Engine().Text(), "400638133393");
    EXPECT_FALSE(Child<QLineEdit>(dialog, "edText")->isEnabled());
    fields->setCurrentIndex(0);
    EXPECT_TRUE(dialog.Engine().FieldName().isEmpty());
    EXPECT_TRUE(Child<QLineEdit>(dialog, "edText")->isEnabled());
}

TEST(TBarcodeDlg, IsTheBarcodeFiguresDialog) {
    RegisterFigureDialogs();
    EXPECT_TRUE(HasFigureDialog(TBarcode::kClassByte));
    // Sets the class's dialog entry to an empty one after the check.
    SetFigureDialog(TBarcode::kClassByte, {});
}

} // namespace
