#pragma once

#include <QString>

// The core asks for a person only through this interface. The label designer installs one that
// shows message boxes; the command-line tool's writes to standard error; tests record the calls.
enum class MessageType { Warning, Error, Information, Confirmation };

class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;
    virtual void ShowMessage(MessageType type, const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // A question with Yes, No and Cancel. Prompts that cannot offer Cancel answer as AskYesNo.
    enum class Answer { Yes, No, Cancel };
    virtual Answer AskYesNoCancel(const QString& text) { return AskYesNo(text) ? Answer::Yes : Answer::No; }
};

// The prompt in use; until one is installed, messages go to standard error and questions are
// answered with No.
IUserPrompt& UserPrompt();
// Installs a prompt (not owned); nullptr restores the standard-error prompt.
void SetUserPrompt(IUserPrompt* prompt);
