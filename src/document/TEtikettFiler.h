#pragma once

#include "figures/TFigureStream.h"
#include "platform/BoundedFileRead.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TFigure;
class TLabelDocument;

// Reads and writes a whole label file, and the figure records that travel through the clipboard.
//
// A file is the magic "ZOLB_0101" (or the old "ZOLB_0196"), the version as a Double, an optional
// data-source block (24), the sheet definition (3), the number of designs, and per design the
// block byte 1, its name, its figure records and the end byte 0.
class TEtikettFiler : public TFigureStream {
public:
    static constexpr const char* kMagic = "ZOLB_0101";
    static constexpr const char* kOldMagic = "ZOLB_0196";
    static constexpr double kVersion = 2.0;
    // The extension of label files.
    static constexpr const char* kExtension = "lab";

    // BlockDesignExtra may follow a design's name: a list of string triples, which thumbnails skip.
    enum : uint8_t { BlockDataset = 24, BlockSheet = 3, BlockDesign = 1, BlockDesignExtra = 13 };

    explicit TEtikettFiler(TLabelDocument& document, std::span<const FigureClassInfo> classes = FigureClassTable());

    // Writes the document atomically: the file on disk is replaced only by a complete new one.
    // A read-only file raises IDS_CANNOTSAVEFILE2 before anything is touched; any other failure
    // raises IDS_CANNOTSAVEFILE and leaves the previous file as it was.
    void SaveToFile(const QString& path);
    // Reads a file into the document (which starts with one empty design). A file of another
    // kind raises IDS_INVALIDFILE; a damaged one IDS_CANNOTREADFILE, with what was read so far
    // left in the document.
    void LoadFromFile(const QString& path);

    // The bytes of a label file, read once (a pipe cannot be read again). Raises IDS_INVALIDFILE
    // for a source whose first bytes are of another kind and IDS_CANNOTREADFILE, with the system's
    // reason, for one that cannot be read or is over the size limit.
    static QByteArray ReadLabelFile(const QString& path);

    QByteArray SaveToBytes();
    // Raises EStreamError (or AppError for a wrong magic) on damaged data.
    void LoadFromBytes(const QByteArray& bytes);

    // After loading: whether the file was in the old format, and the version number it carried.
    bool LoadedOldFormat() const { return loadedOldFormat_; }
    double LoadedVersion() const { return loadedVersion_; }

    // Called after every record read with the running count of records in the whole file.
    std::function<void(int)> OnProgress;

    // The start of a label file, shared with the thumbnail reader. ReadFileHeader checks the magic
    // (letter case ignored), switches the stream to the file's format and reads the version; false,
    // with nothing read, for data of another kind. ReadUpToSheet reads the optional data-source
    // block (its settings into `connection`) and the sheet's block byte; false when that is missing.
    static bool ReadFileHeader(TValueStream& stream, double& version);
    // Whether the bytes start with either magic (letter case ignored).
    static bool IsLabelFileMagic(const QByteArray& head);
    // For the bounded file reader: refuses a source as soon as its first bytes show it is not a
    // label file, so that a device or pipe of something else is not read up to the size limit.
    static FileReadOptions LabelFileCheck();
    static bool ReadUpToSheet(TValueStream& stream, std::optional<QByteArray>& connection);

    // The clipboard's figure data: the records of the figures and the end byte, current format.
    static QByteArray WriteClipboardData(const std::vector<const TFigure*>& figures);
    // Reads clipboard figure data for the design it will be pasted into (field texts find or add
    // their fields there); raises EStreamError when it is damaged.
    static std::vector<std::unique_ptr<TFigure>>
    ReadClipboardData(const QByteArray& bytes, TFigureHost* host, IFigureDesign* design = nullptr,
                      std::span<const FigureClassInfo> classes = FigureClassTable());

private:
    void WriteDocument();
    void ReadDocument();

    TLabelDocument& document_;
    bool loadedOldFormat_ = false;
    double loadedVersion_ = 0;
    int recordsRead_ = 0;
};

// Files larger than this are not label files (and would need absurd amounts of memory).
constexpr qint64 kMaxLabelFileSize = qint64(1) << 30;
