/*
 * Sends user messages and questions to whichever prompt is installed. Until one is installed, a
 * file-local prompt writes each message to standard error and answers every question with No.
 */
#include "platform/UserPrompt.h"

#include <cstdio>

namespace {

class StderrPrompt : public IUserPrompt {
public:
    void ShowMessage(MessageType, const QString& text) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    bool AskYesNo(const QString& text) override {
        ShowMessage(MessageType::Confirmation, text);
        return false;
    }
};

StderrPrompt gStderrPrompt;
IUserPrompt* gPrompt = nullptr;

} // namespace

IUserPrompt& UserPrompt() {
    return gPrompt ? *gPrompt : gStderrPrompt;
}

void SetUserPrompt(IUserPrompt* prompt) {
    gPrompt = prompt;
}
