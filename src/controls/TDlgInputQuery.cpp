/*
 * Builds the one-line input dialog and the InputQuery call that runs it. The constructor lays out
 * the prompt, the line and an OK/Cancel row, leaves the caller's texts out of the language tables,
 * and then localizes. AfterTranslate reapplies the caller's caption and prompt after each
 * translation. A handler stored in a function-local static can stand in for the dialog;
 * SetInputQueryHandler swaps it, and InputQuery uses it whenever one is set.
 */
#include "controls/TDlgInputQuery.h"

#include "controls/DialogButtons.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

InputQueryHandler& Handler() {
    // A function-local static is built on first use, so setting a handler does not depend on the
    // order in which globals are initialized.
    static InputQueryHandler handler;
    return handler;
}

} // namespace

TDlgInputQuery::TDlgInputQuery(QWidget* parent, const QString& caption, const QString& prompt, const QString& text)
    : TLocalizerDialog(parent), caption_(caption), prompt_(prompt) {
    // The object name serves as the dialog's section in the localizer, as in the SectionOf calls
    // below.
    setObjectName(QStringLiteral("DlgInputQuery"));
    setWindowTitle(QStringLiteral("Question"));

    // The prompt and the line carry the caller's texts: the line's name is kept out of the
    // language tables, the prompt has none. The buttons say what message boxes say.
    lblPrompt_ = new QLabel(prompt, this);
    lblPrompt_->setWordWrap(true);
    lblPrompt_->setMinimumWidth(300);
    edText_ = new QLineEdit(text, this);
    edText_->setObjectName(QStringLiteral("edText"));
    lblPrompt_->setBuddy(edText_);
    TLocalizer& localizer = TLocalizer::Instance();
    // Excluded names are not collected into the language tables; the buttons get their texts from
    // the message-box keys in AfterTranslate.
    localizer.ExcludeFromHarvest(TLocalizer::SectionOf(this), edText_->objectName());
    localizer.ExcludeFromHarvest(TLocalizer::SectionOf(this), QStringLiteral("BtnOK"));
    localizer.ExcludeFromHarvest(TLocalizer::SectionOf(this), QStringLiteral("BtnCancel"));

    auto* buttons = DialogButtonRow(this, {{QStringLiteral("BtnOK"), QString(), QDialogButtonBox::AcceptRole},
                                           {QStringLiteral("BtnCancel"), QString(), QDialogButtonBox::RejectRole,
                                            QDialogButtonBox::NoButton, true}});
    // The buttons are found by the object names passed to DialogButtonRow, so these names must
    // match the ones above.
    btnOK_ = buttons->findChild<QPushButton*>(QStringLiteral("BtnOK"));
    btnCancel_ = buttons->findChild<QPushButton*>(QStringLiteral("BtnCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt_);
    layout->addWidget(edText_);
    layout->addWidget(buttons);
    // The dialog takes its size from the layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // With the preset text selected, the first key pressed replaces it.
    edText_->selectAll();
    edText_->setFocus();
    // Localize runs last because AfterTranslate uses the label and both buttons, which must exist
    // by then.
    Localize();
}

QString TDlgInputQuery::Text() const {
    return edText_->text();
}

void TDlgInputQuery::AfterTranslate() {
    if (!caption_.isEmpty()) setWindowTitle(caption_);
    lblPrompt_->setText(prompt_);
    btnOK_->setText(LocText(QStringLiteral("IDS_mbOK")));
    btnCancel_->setText(LocText(QStringLiteral("IDS_mbCancel")));
}

bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& text) {
    // A non-empty handler answers in place of the dialog and gets the caller's text to change.
    if (const InputQueryHandler& handler = Handler()) return handler(caption, prompt, text);
    TDlgInputQuery dialog(parent, caption, prompt, text);
    // On Cancel the caller's text is left untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.Text();
    return true;
}

InputQueryHandler SetInputQueryHandler(InputQueryHandler handler) {
    // The old handler is moved out before the new one is stored, so the caller gets it back
    // intact.
    InputQueryHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
