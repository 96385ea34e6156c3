#pragma once

#include "platform/AppError.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// A format error of the tagged value stream. Its texts are fixed English ones.
class EStreamError : public AppError {
public:
    using AppError::AppError;
};

// The tagged value stream of label files and clipboard data: every value is one tag byte and its
// little-endian payload; untagged block bytes mark the structure. The old format ("ZOLB_0196")
// stores Integers in 2 bytes and Strings with a 1-byte length; writing always uses the current one.
//
// Reading is strict by default: a wrong tag or a value running past the end raises EStreamError,
// so a damaged file fails to load instead of being read on as garbage. A lenient stream (the
// thumbnail reader) returns the empty value for a wrong tag without reading its payload and goes
// on at the next byte; running past the end raises in both modes.
class TValueStream {
public:
    enum Tag : uint8_t {
        TagBoolean = 0,
        TagInteger = 2,
        TagLongint = 3,
        TagSingle = 4,
        TagDouble = 5,
        TagString = 6,
        TagStream = 8,
    };

    TValueStream() = default;               // for writing
    explicit TValueStream(QByteArray data); // for reading

    bool OldFormat() const { return oldFormat_; }
    void SetOldFormat(bool old) { oldFormat_ = old; }
    bool Lenient() const { return lenient_; }
    void SetLenient(bool lenient) { lenient_ = lenient; }

    void WriteBoolean(bool value);
    void WriteInteger(int32_t value);
    void WriteLongint(int32_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteString(const QString& value);
    void WriteStream(const QByteArray& bytes); // the count is written by the caller, before
    void WriteBlockByte(uint8_t value);
    void WriteRaw(const char* data, qsizetype size);

    bool ReadBoolean() { return ReadBooleanByte() != 0; }
    uint8_t ReadBooleanByte();
    int32_t ReadInteger();
    int32_t ReadLongint();
    float ReadSingle();
    double ReadDouble();
    QString ReadString();
    QByteArray ReadStream(qint64 count);
    uint8_t ReadBlockByte();
    QByteArray ReadRaw(qint64 count);

    // Steps back over bytes already read.
    void StepBack(qint64 count = 1);
    qint64 Position() const { return pos_; }
    qint64 BytesLeft() const { return data_.size() - pos_; }
    // The fewest bytes a String takes in the current format: its tag and an empty length.
    qint64 MinStringBytes() const { return oldFormat_ ? 2 : 5; }
    bool AtEnd() const { return pos_ >= data_.size(); }

    // Starts over on other data (reading) or on none (writing).
    void SetData(QByteArray data) {
        data_ = std::move(data);
        pos_ = 0;
    }
    const QByteArray& Data() const { return data_; }
    QByteArray TakeData() { return std::move(data_); }

private:
    bool ExpectTag(Tag tag, const char* mismatchText);
    const char* Take(qint64 count);
    template <typename T> T TakeLE();
    template <typename T> void PutLE(T value);
    // A tag and its value.
    template <typename T> void PutTagged(Tag tag, T value);

    QByteArray data_;
    qint64 pos_ = 0;
    bool oldFormat_ = false;
    bool lenient_ = false;
};
