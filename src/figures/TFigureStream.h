#pragma once

#include "figures/FigureClasses.h"
#include "platform/TValueStream.h"

#include <memory>
#include <span>

class TFigure;
class IFigureDesign;
class TFigureHost;

// A record class byte that names no figure class: the file is damaged.
class EInvalidElement : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// The value stream with figure records in it. Reading a record creates the figure of its class
// byte (groups read their members through ReadFigureRecord again).
class TFigureStream : public TValueStream {
public:
    // Bounds on what a damaged file can make us do.
    static constexpr int kMaxNesting = 64;

    enum : uint8_t { BlockEnd = 0 };

    explicit TFigureStream(TFigureHost* host = nullptr, std::span<const FigureClassInfo> classes = FigureClassTable());
    TFigureStream(QByteArray data, TFigureHost* host = nullptr,
                  std::span<const FigureClassInfo> classes = FigureClassTable());

    TFigureHost* Host() const { return host_; }
    // The design whose records are being read: field texts find and add their fields there.
    IFigureDesign* Design() const { return design_; }
    void SetDesign(IFigureDesign* design) { design_ = design; }

    // Reads one record. Returns false at block byte 0 (the end of a figure list); otherwise true,
    // with `figure` set to the new figure, or empty for an empty record (class byte 2). A class
    // byte that names no class reports "Found invalid element" once and raises EInvalidElement.
    bool ReadFigureRecord(std::unique_ptr<TFigure>& figure);

    // A count of nested records read from the stream, checked against what the bytes left can hold.
    int ReadRecordCount();

    // A picture of the records could not be decoded: "Graphic could not be loaded" is shown once
    // for everything read through this stream; the picture keeps its bytes.
    void ReportUnreadablePicture();
    int UnreadablePictures() const { return unreadablePictures_; }

private:
    TFigureHost* host_;
    IFigureDesign* design_ = nullptr;
    std::span<const FigureClassInfo> classes_;
    int depth_ = 0;
    int unreadablePictures_ = 0;
};
