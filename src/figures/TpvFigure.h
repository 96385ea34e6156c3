#pragma once

#include <cstdint>
#include <memory>
#include <span>

class TScaleCanvas;
class TValueStream;
class TThumbnailRecordReader;

// The light figures of the thumbnail reader. Each reads exactly the record of its full figure
// class, so that the stream stays in step, keeps only what the thumbnail shows and draws straight
// onto a scale canvas: no document, view or tracker is involved.
//
// This base is the empty record (class byte 2): the seven common values, nothing drawn.
class TpvFigure {
public:
    TpvFigure() = default;
    virtual ~TpvFigure() = default;
    TpvFigure(const TpvFigure&) = delete;
    TpvFigure& operator=(const TpvFigure&) = delete;

    double CenterX() const { return centerX_; }
    double CenterY() const { return centerY_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    double Angle() const { return angle_; }

    // The record's fields after its class byte. Raises EStreamError on damaged data.
    virtual void ReadFields(TThumbnailRecordReader& reader);
    // Draws under whatever clip the caller selected.
    virtual void Draw(TScaleCanvas&) const {}

private:
    double centerX_ = 0, centerY_ = 0, width_ = 0, height_ = 0, angle_ = 0;
};

// A new light figure for the class byte, from the figure registry; none for a byte without a light
// class, which ends the thumbnail's drawing.
std::unique_ptr<TpvFigure> CreateTpvFigure(uint8_t classByte);

// Reads the figure records of one thumbnail with the lenient value readers, within bounds that a
// damaged file cannot push: at most kMaxRecords records, nested ones counted, and groups nested at
// most TFigureStream::kMaxNesting deep.
class TThumbnailRecordReader {
public:
    static constexpr int kMaxRecords = 32000;

    // Switches the stream to lenient reading.
    explicit TThumbnailRecordReader(TValueStream& stream);

    TValueStream& Stream() const { return stream_; }
    // Reads one record (class byte and fields) through its light class. Returns none, and Ended()
    // becomes true, at block byte 0, at a byte no light class knows, at the record or nesting limit
    // and when the record's data is damaged (the incomplete figure is dropped). A group keeps the
    // members it read before such an end and is returned; Ended() then says that nothing follows.
    std::unique_ptr<TpvFigure> ReadRecord();
    bool Ended() const { return ended_; }
    int RecordsRead() const { return records_; }
    // A group's member count, checked against what the bytes left can hold (every record takes at
    // least its class byte). Raises EStreamError.
    int ReadMemberCount();

private:
    TValueStream& stream_;
    int records_ = 0;
    int depth_ = 0;
    bool ended_ = false;
};
