/*
 * Tests the input dialog and the InputQuery function that shows it modally. WhenShown queues a
 * zero-delay timer that fires inside the dialog's own event loop. The timer finds the dialog as
 * the active modal widget and edits, clicks or rejects it. It must therefore be queued before
 * InputQuery is called. A handler installed with SetInputQueryHandler takes the place of the
 * dialog: it receives the caption, the prompt and the current text, and its answer is what
 * InputQuery returns.
 */
#include "controls/TDlgInputQuery.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs action on the modal dialog as soon as the event loop shows it.
void WhenShown(std::function<void(TDlgInputQuery*)> action) {
    // A zero timeout runs as soon as an event loop runs, and here that loop is the modal dialog's.
    // A failing ASSERT inside the lambda returns only from the lambda.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<TDlgInputQuery*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

TEST(TDlgInputQueryTest, ShowsCaptionPromptAndPresetText) {
    TDlgInputQuery dialog(nullptr, QStringLiteral("Feld umbenennen"), QStringLiteral("Bitte einen Namen."),
                          QStringLiteral("Titel1"));
    EXPECT_EQ(dialog.windowTitle(), "Feld umbenennen");
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edText"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Titel1");
    EXPECT_EQ(dialog.focusWidget(), edit);
    QLabel* prompt = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == "Bitte einen Namen.") prompt = label;
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->wordWrap());
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BtnOK"))->text(), "&OK");
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BtnCancel"))->text(), "&Abbrechen");
    edit->setText(QStringLiteral("Titel"));
    EXPECT_EQ(dialog.Text(), "Titel");

    TDlgInputQuery untitled(nullptr, QString(), QStringLiteral("?"), QString());
    EXPECT_EQ(untitled.windowTitle(), "Question");
}

TEST(TDlgInputQueryTest, OkHandsBackTheEditedTextCancelKeepsTheOld) {
    QString text = QStringLiteral("alt");
    WhenShown([](TDlgInputQuery* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edText"))->setText(QStringLiteral("neu"));
        dialog->findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
    });
    // OK returns true and writes the edited text back through the reference.
    EXPECT_TRUE(InputQuery(nullptr, QStringLiteral("Titel"), QStringLiteral("Frage"), text));
    EXPECT_EQ(text, "neu");

    WhenShown([](TDlgInputQuery* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edText"))->setText(QStringLiteral("verworfen"));
        dialog->findChild<QPushButton*>(QStringLiteral("BtnCancel"))->click();
    });
    // Cancel returns false, and text still holds the value from the earlier OK.
    EXPECT_FALSE(InputQuery(nullptr, QStringLiteral("Titel"), QStringLiteral("Frage"), text));
    EXPECT_EQ(text, "neu");
}

TEST(TDlgInputQueryTest, AnInstalledHandlerAnswersInsteadOfTheDialog) {
    QStringList asked;
    InputQueryHandler previous =
        SetInputQueryHandler([&](const QString& caption, const QString& prompt, QString& text) {
            asked << caption << prompt << text;
            text = QStringLiteral("Antwort");
            return true;
        });
    QString text = QStringLiteral("Vorgabe");
    EXPECT_TRUE(InputQuery(nullptr, QStringLiteral("Titel"), QStringLiteral("Frage"), text));
    EXPECT_EQ(text, "Antwort");
    EXPECT_EQ(asked, (QStringList{"Titel", "Frage", "Vorgabe"}));
    // No handler was installed before, so the previous handler returned is empty.
    EXPECT_FALSE(bool(previous));

    // Taking the handler away brings the dialog back.
    SetInputQueryHandler(nullptr);
    // reject() ends the dialog the way Cancel does, so InputQuery returns false.
    WhenShown([](TDlgInputQuery* dialog) { dialog->reject(); });
    EXPECT_FALSE(InputQuery(nullptr, QStringLiteral("Titel"), QStringLiteral("Frage"), text));
}

} // namespace
