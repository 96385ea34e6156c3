// Label files are untrusted: any bytes must load or fail cleanly, and what loads must save.
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "platform/UserPrompt.h"

#include <QCoreApplication>

namespace {

class SilentPrompt : public IUserPrompt {
public:
    void ShowMessage(MessageType, const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentPrompt prompt;
    SetUserPrompt(&prompt);
    TLabelDocument document;
    try {
        TEtikettFiler(document).LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const AppError&) {
        return 0;
    }
    // A file that loaded must save and load again.
    const QByteArray saved = TEtikettFiler(document).SaveToBytes();
    TLabelDocument again;
    TEtikettFiler(again).LoadFromBytes(saved);
    return 0;
}
