/*
 * Reads figure records from a value stream. The class byte picks a factory from the class table,
 * the new figure reads its own fields, and groups re-enter ReadFigureRecord for their members.
 * depth_ tracks that recursion.
 */
#include "figures/TFigureStream.h"

#include "base/TLocalizer.h"
#include "figures/TFigure.h"
#include "platform/UserPrompt.h"

TFigureStream::TFigureStream(TFigureHost* host, std::span<const FigureClassInfo> classes)
    : host_(host), classes_(classes) {}

TFigureStream::TFigureStream(QByteArray data, TFigureHost* host, std::span<const FigureClassInfo> classes)
    : TValueStream(std::move(data)), host_(host), classes_(classes) {}

bool TFigureStream::ReadFigureRecord(std::unique_ptr<TFigure>& figure) {
    figure.reset();
    const uint8_t classByte = ReadBlockByte();
    if (classByte == BlockEnd) return false;
    const FigureClassInfo* info = FindFigureClass(classes_, classByte);
    if (!info) {
        const QString text = LocText(QStringLiteral("IDS_INVALIDELEMENT"));
        UserPrompt().ShowMessage(MessageType::Error, text);
        throw EInvalidElement(text);
    }
    // Checked before the increment. The guard decrements on every exit, including exceptions from
    // ReadFields, so at most kMaxNesting records are open at once.
    if (depth_ >= kMaxNesting) throw EStreamError(QStringLiteral("Groups nested too deeply"));
    ++depth_;
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{depth_};

    std::unique_ptr<TFigure> read = info->create(host_);
    read->ReadFields(*this);
    // A record with the base class byte still has its fields consumed, then it is dropped: figure
    // stays empty.
    if (classByte == TFigure::kClassByte) return true;
    figure = info->upgrade ? info->upgrade(std::move(read)) : std::move(read);
    return true;
}

int TFigureStream::ReadRecordCount() {
    const int32_t count = ReadInteger();
    // Every record takes at least its class byte.
    if (count < 0 || count > BytesLeft()) throw EStreamError(QStringLiteral("Invalid element count"));
    return count;
}

void TFigureStream::ReportUnreadablePicture() {
    // Only the first failure shows the warning; later ones are just counted.
    if (unreadablePictures_++ == 0)
        UserPrompt().ShowMessage(MessageType::Warning, LocText(QStringLiteral("IDS_CANNOTREADPICT")));
}
