/*
 * Reads the common part of each thumbnail record and drives the record-by-record reading.
 * CreateTpvFigure finds the light class for a class byte in the figure table; ReadRecord creates
 * it, counts it and lets it read its fields, which for a group calls ReadRecord again per member.
 * The record and depth counters live in the reader, so nested members share the same limits, and
 * ended_ stays set once a stop is reached.
 */
#include "figures/TpvFigure.h"

#include "figures/FigureClasses.h"
#include "figures/TFigure.h"
#include "figures/TFigureStream.h"
#include "platform/TValueStream.h"

#include <cmath>
#include <exception>

void TpvFigure::ReadFields(TThumbnailRecordReader& reader) {
    TValueStream& s = reader.Stream();
    centerX_ = s.ReadDouble();
    centerY_ = s.ReadDouble();
    const double w = s.ReadDouble();
    const double h = s.ReadDouble();
    s.ReadDouble(); // two reserved values
    s.ReadDouble();
    const double a = s.ReadDouble();
    // As the full figures take them: no negative size, the angle in [0, 360).
    width_ = w < 0 || std::isnan(w) ? 0 : w;
    height_ = h < 0 || std::isnan(h) ? 0 : h;
    angle_ = NormalizeAngle(a);
}

std::unique_ptr<TpvFigure> CreateTpvFigure(uint8_t classByte) {
    const FigureClassInfo* info = FindFigureClass(FigureClassTable(), classByte);
    // An unknown byte and a table entry without a light factory both give none.
    return info && info->createLight ? info->createLight() : nullptr;
}

TThumbnailRecordReader::TThumbnailRecordReader(TValueStream& stream) : stream_(stream) {
    stream_.SetLenient(true);
}

std::unique_ptr<TpvFigure> TThumbnailRecordReader::ReadRecord() {
    // Once ended, every later call returns none at once, so a caller's loop stops reading even if
    // it misses the end.
    if (ended_ || records_ >= kMaxRecords || depth_ >= TFigureStream::kMaxNesting) {
        ended_ = true;
        return nullptr;
    }
    try {
        std::unique_ptr<TpvFigure> figure = CreateTpvFigure(stream_.ReadBlockByte());
        if (!figure) {
            ended_ = true;
            return nullptr;
        }
        // Counted before ReadFields so a group's members add to the same total: a group with 10
        // members uses 11 records.
        ++records_;
        ++depth_;
        // The guard lowers the depth on the normal return and on the exception path alike, so a
        // failed nested read leaves the count balanced.
        struct DepthGuard {
            int& depth;
            ~DepthGuard() { --depth; }
        } guard{depth_};
        figure->ReadFields(*this);
        return figure;
    } catch (const std::exception&) {
        // Damaged data (or a fill asking for more than it may have): the drawing ends here.
        ended_ = true;
        return nullptr;
    }
}

int TThumbnailRecordReader::ReadMemberCount() {
    const int32_t count = stream_.ReadInteger();
    // Each record needs at least its class byte, so 1000 members with only 40 bytes left throws
    // before the group's loop starts.
    if (count < 0 || count > stream_.BytesLeft()) throw EStreamError(QStringLiteral("Invalid element count"));
    return count;
}
