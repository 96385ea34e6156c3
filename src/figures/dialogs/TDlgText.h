#pragma once

#include "controls/TLocalizerForm.h"

class QPlainTextEdit;
class TText;

// "Text eingeben": the text of a plain text in a multi-line memo.
class TDlgText : public TLocalizerDialog {
    Q_OBJECT
public:
    TDlgText(QWidget* parent, const QString& text);

    // The memo's text with its lines separated by CR LF, as texts store them.
    QString Text() const;
    void SetText(const QString& text);
    QPlainTextEdit* Memo() const { return memo_; }

private:
    QPlainTextEdit* memo_;
};

// Runs the dialog for the figure; true when confirmed and the figure holds the new text.
bool EditPlainText(QWidget* parent, TText& figure);
