/*
 * Edits a plain text in a memo. Line breaks are stored as CR LF but shown as LF only, and the text
 * is converted on the way in and out.
 */
#include "figures/dialogs/TDlgText.h"

#include "controls/DialogButtons.h"
#include "figures/TText.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TDlgText::TDlgText(QWidget* parent, const QString& text) : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("DlgText"));
    setWindowTitle(QStringLiteral("Text eingeben"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    // The memo holds the user's text, which no language table translates.
    TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), memo_->objectName());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_, 1);
    layout->addWidget(OkCancelButtons(this));
    resize(420, 260);
    SetText(text);
    Localize();
}

QString TDlgText::Text() const {
    QString text = memo_->toPlainText();
    // CR LF is first folded to LF so the next step cannot double the CR: "a\r\nb" becomes "a\nb"
    // and then "a\r\nb" again, and a bare "a\nb" gets its CR too.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void TDlgText::SetText(const QString& text) {
    QString shown = text;
    // The memo gets LF breaks only, so no stray CR shows up in it.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo_->setPlainText(shown);
}

bool EditPlainText(QWidget* parent, TText& figure) {
    TDlgText dialog(parent, figure.Text());
    if (dialog.exec() != QDialog::Accepted) return false;
    figure.SetText(dialog.Text());
    return true;
}
