#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The in-memory stream of undo snapshots: untagged little-endian values (a byte, a 4-byte integer,
// an 8-byte double, a string as a 4-byte length and its UTF-8 bytes). A figure's SaveState and
// LoadState write and read it in the same order. Reading past the end raises EStreamError.
class TQDUndoStream {
public:
    TQDUndoStream() = default;
    explicit TQDUndoStream(QByteArray data) : data_(std::move(data)) {}

    void WriteByte(uint8_t value);
    void WriteInteger(int32_t value);
    void WriteDouble(double value);
    void WriteString(const QString& value);
    // A block of bytes with its 4-byte length in front.
    void WriteBytes(const QByteArray& bytes);

    uint8_t ReadByte();
    int32_t ReadInteger();
    double ReadDouble();
    QString ReadString();
    QByteArray ReadBytes();

    void Rewind() { pos_ = 0; }
    qint64 Position() const { return pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    const QByteArray& Data() const { return data_; }

private:
    const char* Take(qint64 count);
    QByteArray data_;
    qint64 pos_ = 0;
};
