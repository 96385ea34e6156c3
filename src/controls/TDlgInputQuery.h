#pragma once

#include "controls/TLocalizerForm.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The one-line question: a word-wrapped prompt above one line of input, preset and focused, with
// OK and Cancel. Its caption is "Question" unless the caller gives one.
class TDlgInputQuery : public TLocalizerDialog {
    Q_OBJECT
public:
    TDlgInputQuery(QWidget* parent, const QString& caption, const QString& prompt, const QString& text);

    QString Text() const;

protected:
    // The caller's caption and prompt stay through every translation.
    void AfterTranslate() override;

private:
    QString caption_;
    QString prompt_;
    QLabel* lblPrompt_;
    QLineEdit* edText_;
    QPushButton* btnOK_;
    QPushButton* btnCancel_;
};

// Asks for one line of text. On OK, text becomes the edited line and the result is true; on
// Cancel, text stays as it was.
bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& text);

// Answers InputQuery in place of the dialog, with the same contract (tests install one).
using InputQueryHandler = std::function<bool(const QString& caption, const QString& prompt, QString& text)>;
// Installs a handler and returns the one it replaces; an empty handler brings the dialog back.
InputQueryHandler SetInputQueryHandler(InputQueryHandler handler);
