/*
 * Turns a label document into the bytes of a label file and back, and moves figure records through
 * the clipboard. Saving and loading go through the inherited value stream: SaveToBytes and
 * LoadFromBytes set its buffer, then WriteDocument and ReadDocument walk the same layout (header,
 * optional data-source block, sheet, design count, then each design's records and end byte).
 * ReadFileHeader and ReadUpToSheet are static so other readers can share the file's start. File
 * access is wrapped so that every failure surfaces as an AppError with the path.
 */
#include "document/TEtikettFiler.h"

#include "base/TDebug.h"
#include "base/TLocalizer.h"
#include "document/TLabelDocument.h"
#include "figures/TFigure.h"

#include "platform/AtomicFileWrite.h"
#include "platform/BoundedFileRead.h"

#include <QFileInfo>

namespace {

constexpr qsizetype kMagicLength = 9;
constexpr int32_t kDatasetBlockMark = 100;

AppError CannotSave(const QString& path, const QString& detail) {
    return AppError(LocFormat(QStringLiteral("IDS_CANNOTSAVEFILE"), {path}), detail);
}

AppError CannotRead(const QString& path, const QString& detail) {
    return AppError(LocFormat(QStringLiteral("IDS_CANNOTREADFILE"), {path}), detail);
}

} // namespace

bool TEtikettFiler::IsLabelFileMagic(const QByteArray& head) {
    // Only the first nine bytes are upper-cased and compared, so a head of the magic in lower case
    // followed by anything still matches.
    const QByteArray magic = head.left(kMagicLength).toUpper();
    return magic == kMagic || magic == kOldMagic;
}

FileReadOptions TEtikettFiler::LabelFileCheck() {
    // Too short for a magic is left to the reader, which says what is wrong with it.
    return {kMagicLength, [](const QByteArray& head) { return head.size() < kMagicLength || IsLabelFileMagic(head); }};
}

TEtikettFiler::TEtikettFiler(TLabelDocument& document, std::span<const FigureClassInfo> classes)
    : TFigureStream(&document, classes), document_(document) {}

QByteArray TEtikettFiler::SaveToBytes() {
    // The format and buffer are reset first, so a filer that has just loaded an old-format file
    // still writes the current format into an empty buffer.
    SetOldFormat(false);
    SetData(QByteArray());
    WriteDocument();
    return TakeData();
}

void TEtikettFiler::WriteDocument() {
    WriteRaw(kMagic, kMagicLength);
    WriteDouble(kVersion);
    // The block is written only when a connection is set; an empty connection writes a size of 0
    // and no bytes, and ReadUpToSheet reads that back as an empty array rather than none.
    if (const auto& connection = document_.DatasetConnection()) {
        WriteBlockByte(BlockDataset);
        WriteInteger(kDatasetBlockMark);
        WriteInteger(int32_t(connection->size()));
        if (!connection->isEmpty()) WriteStream(*connection);
    }
    WriteBlockByte(BlockSheet);
    document_.Sheet().WriteToFiler(*this);
    // The count comes before the designs so the reader can check it against the bytes left before
    // reading any design.
    WriteLongint(document_.DesignCount());
    for (int i = 0; i < document_.DesignCount(); ++i) {
        const TEinzelEtikett& design = document_.Design(i);
        WriteBlockByte(BlockDesign);
        WriteString(design.Name());
        for (int f = 0; f < design.FigureCount(); ++f)
            design.Figure(f).WriteRecord(*this);
        // Ends this design's records; the reader's record loop stops here and moves to the next
        // block byte.
        WriteBlockByte(BlockEnd);
    }
}

void TEtikettFiler::SaveToFile(const QString& path) {
    const QFileInfo info(path);
    // A file that does not exist yet passes this test; only an existing file without owner write
    // permission is refused, before anything is serialized.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        throw AppError(LocFormat(QStringLiteral("IDS_CANNOTSAVEFILE2"), {path}));
    // The whole file is built in memory first, so nothing on disk is touched if serializing
    // throws.
    const QByteArray bytes = SaveToBytes();
    QString reason;
    if (!WriteFileAtomic(path, bytes, &reason)) throw CannotSave(path, reason);
}

QByteArray TEtikettFiler::ReadLabelFile(const QString& path) {
    QByteArray bytes;
    QString reason;
    switch (ReadFileBounded(path, kMaxLabelFileSize, &bytes, &reason, LabelFileCheck())) {
    case FileReadResult::Ok:
        return bytes;
    case FileReadResult::WrongKind:
        throw AppError(LocText(QStringLiteral("IDS_INVALIDFILE")));
    case FileReadResult::TooLarge:
        throw CannotRead(path, QStringLiteral("File too large"));
    default:
        throw CannotRead(path, reason);
    }
}

void TEtikettFiler::LoadFromFile(const QString& path) {
    const QByteArray bytes = ReadLabelFile(path);
    try {
        LoadFromBytes(bytes);
    } catch (const EStreamError& e) {
        throw CannotRead(path, e.message());
    }
}

bool TEtikettFiler::ReadFileHeader(TValueStream& stream, double& version) {
    // With fewer than nine bytes left nothing is read, so the caller can still treat the data as
    // another kind.
    if (stream.BytesLeft() < kMagicLength) return false;
    const QByteArray magic = stream.ReadRaw(kMagicLength);
    if (!IsLabelFileMagic(magic)) {
        stream.StepBack(kMagicLength);
        return false;
    }
    // The old magic switches the stream to the old format before the version, so every later value
    // is read with the matching widths.
    stream.SetOldFormat(magic.toUpper() == kOldMagic);
    version = stream.ReadDouble();
    return true;
}

bool TEtikettFiler::ReadUpToSheet(TValueStream& stream, std::optional<QByteArray>& connection) {
    uint8_t block = stream.ReadBlockByte();
    if (block == BlockDataset) {
        // The mark is read and not compared.
        stream.ReadInteger(); // a fixed mark
        const int32_t size = stream.ReadInteger();
        // A size of 0 or below reads no bytes but still yields an empty array, so the document
        // keeps a connection that is present but empty.
        connection = size > 0 ? stream.ReadStream(size) : QByteArray();
        block = stream.ReadBlockByte();
    }
    return block == BlockSheet;
}

void TEtikettFiler::LoadFromBytes(const QByteArray& bytes) {
    SetData(bytes);
    if (!ReadFileHeader(*this, loadedVersion_)) throw AppError(LocText(QStringLiteral("IDS_INVALIDFILE")));
    // The format is recorded right after the header, and the record counter is reset so progress
    // counts from 1 on each load.
    loadedOldFormat_ = OldFormat();
    recordsRead_ = 0;
    ReadDocument();
}

void TEtikettFiler::ReadDocument() {
    std::optional<QByteArray> connection;
    const bool sheet = ReadUpToSheet(*this, connection);
    // The connection is stored before the sheet check, so it is kept even when the file then turns
    // out to have no sheet.
    if (connection) document_.SetDatasetConnection(std::move(connection));
    if (!sheet) throw EStreamError(QStringLiteral("No sheet definition"));
    document_.Sheet().ReadFromFiler(*this);

    const int32_t designs = ReadLongint();
    // A design takes at least its block byte, an empty name and the end byte; the name's length
    // field is narrower in the old format.
    const qint64 minDesignBytes = 2 + MinStringBytes();
    // Refuses counts the remaining bytes could not hold: with 40 bytes left and a minimum of 4
    // bytes per design, at most 10 designs are accepted and 11 throws.
    if (designs < 0 || designs > BytesLeft() / minDesignBytes)
        throw EStreamError(QStringLiteral("Invalid number of designs"));
    TDebug::Instance().TraceFmt(QStringLiteral("Anzahl: %d"), {designs});
    for (int i = 0; i < designs; ++i) {
        if (ReadBlockByte() != BlockDesign) throw EStreamError(QStringLiteral("No design"));
        const QString name = ReadString();
        // Designs already in the document are reused by position, so a new document's one empty
        // design becomes the first loaded design instead of staying in front of it.
        TEinzelEtikett& design = i < document_.DesignCount() ? document_.Design(i) : document_.AddDesign(name);
        design.SetName(name);
        SetDesign(&design);
        std::unique_ptr<TFigure> figure;
        {
            // Undo recording is off while the figures are added, so loading leaves no undo steps
            // behind.
            TEinzelEtikett::SuppressUndoScope quiet(design);
            for (;;) {
                const bool more = ReadFigureRecord(figure);
                // Every read counts, including the last one that finds no more records, so a
                // design with three figures adds four to the count.
                ++recordsRead_;
                if (OnProgress) OnProgress(recordsRead_);
                if (!more) break;
                // A record that produced no figure is skipped without ending the design.
                if (figure) design.AddFigure(std::move(figure));
            }
        }
        // A loaded design starts with nothing selected and nothing to undo.
        design.ClearSelection();
        design.ClearUndo();
    }
    // The stream stops pointing at the last design once loading is done.
    SetDesign(nullptr);
}

QByteArray TEtikettFiler::WriteClipboardData(const std::vector<const TFigure*>& figures) {
    // A fresh stream with no document writes the current format, independent of any file that was
    // loaded.
    TFigureStream stream;
    for (const TFigure* figure : figures)
        figure->WriteRecord(stream);
    stream.WriteBlockByte(BlockEnd);
    return stream.TakeData();
}

std::vector<std::unique_ptr<TFigure>> TEtikettFiler::ReadClipboardData(const QByteArray& bytes, TFigureHost* host,
                                                                       IFigureDesign* design,
                                                                       std::span<const FigureClassInfo> classes) {
    TFigureStream stream(bytes, host, classes);
    stream.SetDesign(design);
    std::vector<std::unique_ptr<TFigure>> figures;
    std::unique_ptr<TFigure> figure;
    // Records are read until ReadFigureRecord reports no more; records that produce no figure are
    // left out of the result.
    while (stream.ReadFigureRecord(figure))
        if (figure) figures.push_back(std::move(figure));
    return figures;
}
