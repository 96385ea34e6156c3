#pragma once

#include "platform/UserPrompt.h"

class QWidget;

// Shows the core's messages and questions as message boxes with the current language's titles
// and button texts.
class MessageBoxPrompt : public IUserPrompt {
public:
    explicit MessageBoxPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void ShowMessage(MessageType type, const QString& text) override;
    bool AskYesNo(const QString& text) override;
    Answer AskYesNoCancel(const QString& text) override;

private:
    QWidget* parent_;
};
