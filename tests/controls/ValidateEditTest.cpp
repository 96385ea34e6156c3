/*
 * Exercises the validating edit fields: the per-key character filter, the check run when focus
 * leaves a field, range limits and their messages, locale-dependent decimal separators, correcting
 * handlers, and TValidatingDialog refusing to close while a field fails. The helpers send
 * synthetic key events and build shown, active windows so that focus changes really take place.
 * RecordingPrompt captures each message meant for the user, so tests can assert there were none or
 * exactly one. Where several inputs share one expectation, the cases are table-driven.
 */
#include "base/TLocalizer.h"
#include "common/TestSupport.h"
#include "controls/EValidation.h"
#include "controls/ErrorReport.h"
#include "controls/TKTLFloatEdit.h"
#include "controls/TKTLIntegerEdit.h"
#include "controls/TValidatingDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Types the characters one key event each, as the keyboard would.
void Type(QWidget* field, const QString& text) {
    // Each character is sent as its own KeyPress so the field's per-key check judges every one;
    // Key_unknown leaves only the event's text to decide on.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

void PressEnter(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &press);
}

// Switches the shared localizer to language 1 for the object's lifetime and back to language 0 on
// destruction, so even a failing test does not leave the language changed.
class ScopedEnglish {
public:
    ScopedEnglish() { TLocalizer::Instance().SetLanguage(1); }
    ~ScopedEnglish() { TLocalizer::Instance().SetLanguage(0); }
};

// A shown, active window with a field under test and a second field to move the focus to.
template <typename Field> struct Window {
    // Declared before the two child pointers so it already exists when they are created with it as
    // parent; it deletes them when the struct goes away.
    QWidget window;
    Field* field = new Field(&window);
    QLineEdit* other = new QLineEdit(&window);

    Window() {
        field->setObjectName(QStringLiteral("edTest"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        // Focus moves only reach QApplication::focusWidget, which the tests compare against, when
        // the window is shown and active.
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus(Qt::TabFocusReason);
    }
    // Leaves the field as the Tab key does.
    void Leave() { other->setFocus(Qt::TabFocusReason); }
};

} // namespace

TEST(ValidateEdit, DefaultsAreCheckingOnExitAndKeyPressWithNormalizeIgnoreCharAndFocusBack) {
    TKTLValidateEdit edit;
    // The default flag sets are compared as raw integers against the expected combinations.
    EXPECT_EQ(edit.Validate().toInt(), 24);
    EXPECT_EQ(edit.InvalidAction().toInt(), 14);
    EXPECT_EQ(TKTLIntegerEdit().text(), QStringLiteral("0"));
    EXPECT_EQ(TKTLFloatEdit().text(), QStringLiteral("0"));

    // Installing an owner-close-query handler switches on veOnOwnerCloseQuery, and clearing it
    // with nullptr restores the earlier value.
    edit.SetOnOwnerCloseQuery([](TKTLValidateEdit*, bool&) {});
    EXPECT_TRUE(edit.Validate().testFlag(veOnOwnerCloseQuery));
    edit.SetOnOwnerCloseQuery(nullptr);
    EXPECT_EQ(edit.Validate().toInt(), 24);
}

TEST(ValidateEdit, TypedCharactersAreCheckedBeforeTheyReachTheField) {
    struct Case {
        QLocale::Language locale;
        bool floatField;
        QString typed;
        QString shown;
    };
    // Each row gives the locale, whether a float field is used, the typed characters and the
    // resulting text. A rejected character is left out: +12x3 becomes +123. A point is dropped in
    // an integer field and wherever the locale's separator is a comma.
    const Case cases[] = {
        {QLocale::English, false, QStringLiteral("a"), QString()},
        {QLocale::English, false, QStringLiteral("-"), QStringLiteral("-")},
        {QLocale::English, false, QStringLiteral("+12x3"), QStringLiteral("+123")},
        {QLocale::English, false, QStringLiteral("1.5"), QStringLiteral("15")},
        {QLocale::German, true, QStringLiteral("1,5"), QStringLiteral("1,5")},
        {QLocale::German, true, QStringLiteral("1.5"), QStringLiteral("15")},
        {QLocale::English, true, QStringLiteral("1,5"), QStringLiteral("15")},
        {QLocale::English, true, QStringLiteral("-2.5E3"), QStringLiteral("-2.5E3")},
    };
    // One prompt spans all cases, so the last check proves that no rejection produced a message
    // under the default reactions.
    RecordingPrompt prompt;
    for (const Case& c : cases) {
        ScopedLocale locale(c.locale);
        std::unique_ptr<TKTLValidateEdit> field;
        if (c.floatField)
            field = std::make_unique<TKTLFloatEdit>();
        else
            field = std::make_unique<TKTLIntegerEdit>();
        // A new numeric field starts with the text 0, which would otherwise precede the typed
        // characters.
        field->clear();
        Type(field.get(), c.typed);
        EXPECT_EQ(field->text(), c.shown) << c.typed.toStdString();
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST(ValidateEdit, ARejectedCharacterCanBeReplacedOrReported) {
    RecordingPrompt prompt;
    ScopedLocale locale(QLocale::German);
    TKTLFloatEdit field;
    field.clear();
    // A point typed under a decimal comma becomes the comma.
    field.OnInvalidChar = [](TKTLValidateEdit*, QChar& key) {
        if (key == u'.') key = u',';
    };
    Type(&field, QStringLiteral("2.5"));
    EXPECT_EQ(field.text(), QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(field.Value(), 2.5);

    TKTLIntegerEdit strict;
    strict.clear();
    // With vaInvalidCharException added, a rejected character is also reported as a warning, yet
    // it is still kept out of the text.
    strict.SetInvalidAction(strict.InvalidAction() | vaInvalidCharException);
    Type(&strict, QStringLiteral("4a"));
    EXPECT_EQ(strict.text(), QStringLiteral("4"));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0], QStringLiteral("Falsches Zeichen a"));
    EXPECT_EQ(prompt.types[0], MessageType::Warning);

    // Without a reaction the character is typed, bad or not.
    TKTLIntegerEdit lax;
    lax.clear();
    lax.SetInvalidAction({});
    Type(&lax, QStringLiteral("x"));
    EXPECT_EQ(lax.text(), QStringLiteral("x"));
}

TEST(ValidateEdit, LeavingAnIntegerFieldChecksItsEntryAndRange) {
    struct Case {
        int lower, upper;
        QString text;
        bool good;
        QString after;
    };
    // Each row sets the limits and the text, whether leaving should succeed, and the text
    // afterwards. A good entry is normalized, so 007 becomes 7 and +5 becomes 5, while a bad one
    // stays as typed. 99999999999 fails even though equal limits mean no range.
    const Case cases[] = {
        {1, 100, QStringLiteral("250"), false, QStringLiteral("250")},
        {1, 100, QStringLiteral("0"), false, QStringLiteral("0")},
        {1, 100, QStringLiteral("100"), true, QStringLiteral("100")},
        {1, 100, QStringLiteral("007"), true, QStringLiteral("7")},
        {0, 0, QStringLiteral("-123456"), true, QStringLiteral("-123456")}, // equal limits: no range
        {0, 0, QStringLiteral("+5"), true, QStringLiteral("5")},
        {0, 0, QStringLiteral("-"), false, QStringLiteral("-")},
        {0, 0, QStringLiteral("99999999999"), false, QStringLiteral("99999999999")},
    };
    RecordingPrompt prompt;
    for (const Case& c : cases) {
        // A fresh window per case gives every case its own field, limits and focus.
        Window<TKTLIntegerEdit> w;
        w.field->SetLowerLimit(c.lower);
        w.field->SetUpperLimit(c.upper);
        w.field->setText(c.text);
        w.Leave();
        // A bad entry keeps the focus, silently with the default reactions.
        EXPECT_EQ(QApplication::focusWidget(), c.good ? static_cast<QWidget*>(w.other) : w.field)
            << c.text.toStdString();
        EXPECT_EQ(w.field->text(), c.after);
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST(ValidateEdit, TheRangeMessageShowsWholeNumbersForAnIntegerField) {
    ScopedEnglish english;
    RecordingPrompt prompt;
    Window<TKTLIntegerEdit> w;
    w.field->SetLowerLimit(1);
    w.field->SetUpperLimit(100);
    // With vaOutOfRangeException added, ValidateInput throws EValidation for a value outside the
    // limits instead of failing quietly.
    w.field->SetInvalidAction(w.field->InvalidAction() | vaOutOfRangeException);
    w.field->setText(QStringLiteral("250"));
    try {
        w.field->ValidateInput();
        ADD_FAILURE() << "no EValidation";
    } catch (const EValidation& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Value must be between 1 and 100"));
    }

    // Leaving the field reports it as a warning and keeps the focus there.
    w.Leave();
    EXPECT_EQ(QApplication::focusWidget(), w.field);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0], QStringLiteral("Value must be between 1 and 100"));
    EXPECT_EQ(prompt.types[0], MessageType::Warning);

    TKTLFloatEdit decimal;
    decimal.SetUpperLimit(297);
    // The lower limit is left at 0, and a float field writes both limits with two decimals.
    EXPECT_EQ(decimal.RangeMessage(), QStringLiteral("Value must be between 0.00 and 297.00"));
}

TEST(ValidateEdit, AFloatFieldReadsTheUsersDecimalSeparator) {
    struct Case {
        QLocale::Language locale;
        QString text;
        bool good;
        double value;
    };
    // Parsing follows the locale's separator only, so 1.5 fails under German and 1,5 under
    // English. Surrounding spaces, exponents and a missing leading digit are accepted. An
    // incomplete exponent and 1e999, beyond double's range, are rejected, and an invalid entry
    // reads as Value 0.
    const Case cases[] = {
        {QLocale::German, QStringLiteral("1,5"), true, 1.5},
        {QLocale::German, QStringLiteral("1.5"), false, 0},
        {QLocale::English, QStringLiteral("1,5"), false, 0},
        {QLocale::English, QStringLiteral(" 63.5 "), true, 63.5},
        {QLocale::English, QStringLiteral("2e-3"), true, 0.002},
        {QLocale::English, QStringLiteral(".5"), true, 0.5},
        {QLocale::English, QStringLiteral("1e"), false, 0},
        {QLocale::English, QStringLiteral("1e999"), false, 0},
    };
    for (const Case& c : cases) {
        ScopedLocale locale(c.locale);
        TKTLFloatEdit field;
        field.setText(c.text);
        EXPECT_EQ(field.IsValidEntry(), c.good) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(field.Value(), c.value) << c.text.toStdString();
    }
    ScopedLocale german(QLocale::German);
    TKTLFloatEdit field;
    // SetValue writes the locale's decimal comma and no digit grouping.
    field.SetValue(1234.25);
    EXPECT_EQ(field.text(), QStringLiteral("1234,25"));
}

TEST(ValidateEdit, FocusBackSelectsFromTheFirstBadCharacter) {
    ScopedLocale locale(QLocale::English);
    Window<TKTLFloatEdit> w;
    w.field->setText(QStringLiteral("12x4")); // pasted: no key was checked
    w.Leave();
    EXPECT_EQ(QApplication::focusWidget(), w.field);
    // BadCharPosition counts from 1, so the x at index 2 gives 3. The selection runs from there to
    // the end, giving x4, and the text itself is not changed.
    EXPECT_EQ(w.field->BadCharPosition(), 3);
    EXPECT_EQ(w.field->selectedText(), QStringLiteral("x4"));
    EXPECT_EQ(w.field->text(), QStringLiteral("12x4"));
}

TEST(ValidateEdit, HandlersMayCorrectABadEntry) {
    Window<TKTLIntegerEdit> w;
    w.field->SetLowerLimit(1);
    w.field->SetUpperLimit(100);
    // The handler may rewrite the text and declare it valid, and the rewritten text is kept, so
    // x50 ends as 50.
    w.field->OnInvalidEntry = [](TKTLValidateEdit*, QString& text, bool& valid) {
        text = text.remove(u'x');
        valid = true;
    };
    // For x500 the entry handler first removes the x, then this one replaces the out-of-range 500
    // with 100.
    w.field->OnInvalidRange = [](TKTLValidateEdit*, QString& text, bool& valid) {
        text = QStringLiteral("100");
        valid = true;
    };
    w.field->setText(QStringLiteral("x50"));
    EXPECT_TRUE(w.field->ValidateInput());
    EXPECT_EQ(w.field->text(), QStringLiteral("50"));
    w.field->setText(QStringLiteral("x500"));
    EXPECT_TRUE(w.field->ValidateInput());
    EXPECT_EQ(w.field->text(), QStringLiteral("100"));

    // With no reaction an entry that does not convert is judged as LowerLimit, which is in range.
    w.field->SetInvalidAction(vaIgnore | vaNormalize);
    w.field->setText(QStringLiteral("abc"));
    EXPECT_TRUE(w.field->ValidateInput());
    // Normalizing writes back the value that was judged, so abc is replaced by the lower limit 1.
    EXPECT_EQ(w.field->text(), QStringLiteral("1"));
}

namespace {

// A dialog with a field of 1 to 100, another field and an OK button.
struct Dialog {
    TValidatingDialog dialog;
    TKTLIntegerEdit* field = new TKTLIntegerEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);

    Dialog() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(ok);
        field->setObjectName(QStringLiteral("edCount"));
        field->SetLowerLimit(1);
        field->SetUpperLimit(100);
        ok->setDefault(true);
        // OK's click calls accept, which the tests below expect to be refused while the field
        // fails.
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
};

} // namespace

TEST(ValidatingDialog, ABadFieldKeepsTheDialogOpenOnEnterAndOnOK) {
    RecordingPrompt prompt;
    Dialog d;
    d.field->setFocus(Qt::TabFocusReason);
    d.field->setText(QStringLiteral("250"));
    // Enter in the field presses the default button without leaving the field.
    PressEnter(d.field);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_NE(d.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::focusWidget(), d.field);

    // With the focus on the other field, clicking OK still finds the bad field and moves the focus
    // back to it.
    d.other->setFocus(Qt::OtherFocusReason);
    d.ok->click();
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.field);

    // A field that raises its error keeps the dialog open too, and the user is told.
    d.field->SetInvalidAction(d.field->InvalidAction() | vaOutOfRangeException);
    d.ok->click();
    EXPECT_TRUE(d.dialog.isVisible());
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.types[0], MessageType::Warning);

    // Once 050 is valid, Enter accepts and closes the dialog, and the field is normalized to 50 on
    // the way.
    d.field->setText(QStringLiteral("050"));
    PressEnter(d.field);
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(d.field->text(), QStringLiteral("50"));
}

TEST(ValidatingDialog, OnlyFieldsThatCheckTakePartAndEveryCloseHandlerRuns) {
    Dialog d;
    d.field->setText(QStringLiteral("250"));
    d.field->SetValidate(veOnKeyPress);
    // A field that checks only on key press is skipped, so its 250 does not block.
    EXPECT_TRUE(ValidateFields(&d.dialog));
    d.field->setEnabled(false);
    d.field->SetValidate(veOnExit);
    EXPECT_TRUE(ValidateFields(&d.dialog)); // the user could not correct it
    d.field->setEnabled(true);

    std::vector<bool> seen;
    auto* second = new TKTLIntegerEdit(&d.dialog);
    // Each handler records the canClose value it is given, so both the order and the values of the
    // calls can be compared.
    second->SetOnOwnerCloseQuery([&](TKTLValidateEdit*, bool& canClose) { seen.push_back(canClose); });
    d.field->SetOnOwnerCloseQuery([&](TKTLValidateEdit*, bool& canClose) { seen.push_back(canClose); });
    // The first field holds 250 and checks on exit, so the check fails and its own handler is
    // already told that closing is refused.
    EXPECT_FALSE(ValidateFields(&d.dialog));
    // In the window's order; the second field's handler still runs, told that closing is refused.
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

namespace {

TEST(ErrorReport, ValidationErrorsWarnAndOtherErrorsCarryTheirDescription) {
    RecordingPrompt prompt;
    // RunGuarded reports what the callable throws: EValidation as a warning with its message
    // alone, AppError as an error made of the localized IDS_ERROR text, the message, a blank line
    // and the description.
    RunGuarded([] { throw EValidation(QStringLiteral("bad entry")); });
    RunGuarded([] { throw AppError(QStringLiteral("could not save"), QStringLiteral("No space left on device")); });
    ASSERT_EQ(prompt.types.size(), 2u);
    EXPECT_EQ(prompt.types[0], MessageType::Warning);
    EXPECT_EQ(prompt.messages[0], QStringLiteral("bad entry"));
    EXPECT_EQ(prompt.types[1], MessageType::Error);
    EXPECT_EQ(prompt.messages[1],
              LocText(QStringLiteral("IDS_ERROR")) + QStringLiteral("\ncould not save\n\nNo space left on device"));
}

} // namespace
