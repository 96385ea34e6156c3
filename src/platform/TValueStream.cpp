/*
 * Reads and writes the tagged value stream over one byte buffer. Each writer appends a tag byte
 * and the value's raw little-endian bytes. Each reader checks the tag through ExpectTag and takes
 * the payload through Take, which bounds every read by the bytes left. The old format changes only
 * how Integers and String lengths are read. Lenient mode makes ExpectTag report a mismatch instead
 * of throwing, and the reader then returns zero or empty without touching the payload.
 */
#include "platform/TValueStream.h"

#include "platform/Win1252.h"

#include <bit>
#include <cstring>

// PutLE and TakeLE copy the host's bytes as they are, so the little-endian payload order rests on
// this check.
static_assert(std::endian::native == std::endian::little, "the stream code assumes a little-endian host");

TValueStream::TValueStream(QByteArray data) : data_(std::move(data)) {}

// Appends the value's in-memory bytes; on this host that is the stored order, e.g. the int32 258
// gives 02 01 00 00.
template <typename T> void TValueStream::PutLE(T value) {
    data_.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T> void TValueStream::PutTagged(Tag tag, T value) {
    data_.append(char(tag));
    PutLE(value);
}

template <typename T> T TValueStream::TakeLE() {
    T value;
    // memcpy rather than a pointer cast, because the read position need not be aligned for T.
    std::memcpy(&value, Take(sizeof value), sizeof value);
    return value;
}

const char* TValueStream::Take(qint64 count) {
    // Negative counts are refused as well, so a corrupt length can never move the position
    // backwards. The returned pointer stays valid only until data_ changes.
    if (count < 0 || count > BytesLeft()) throw EStreamError(QStringLiteral("Unexpected end of data"));
    const char* p = data_.constData() + pos_;
    pos_ += count;
    return p;
}

bool TValueStream::ExpectTag(Tag tag, const char* mismatchText) {
    // The tag byte is consumed even on a mismatch, so a lenient reader goes on at the byte after
    // it.
    const auto found = static_cast<uint8_t>(*Take(1));
    if (found == tag) return true;
    if (lenient_) return false;
    throw EStreamError(QString::fromLatin1(mismatchText));
}

void TValueStream::WriteBoolean(bool value) {
    data_.append(char(TagBoolean));
    data_.append(char(value ? 1 : 0));
}

void TValueStream::WriteInteger(int32_t value) {
    PutTagged(TagInteger, value);
}

void TValueStream::WriteLongint(int32_t value) {
    PutTagged(TagLongint, value);
}

void TValueStream::WriteSingle(float value) {
    PutTagged(TagSingle, value);
}

void TValueStream::WriteDouble(double value) {
    PutTagged(TagDouble, value);
}

void TValueStream::WriteString(const QString& value) {
    const QByteArray bytes = ToWin1252(value);
    // The length counts Win1252 bytes, not QString characters.
    PutTagged(TagString, static_cast<int32_t>(bytes.size()));
    data_.append(bytes);
}

void TValueStream::WriteStream(const QByteArray& bytes) {
    data_.append(char(TagStream));
    data_.append(bytes);
}

void TValueStream::WriteBlockByte(uint8_t value) {
    data_.append(char(value));
}

void TValueStream::WriteRaw(const char* data, qsizetype size) {
    data_.append(data, size);
}

uint8_t TValueStream::ReadBooleanByte() {
    if (!ExpectTag(TagBoolean, "No Boolean")) return 0;
    return static_cast<uint8_t>(*Take(1));
}

int32_t TValueStream::ReadInteger() {
    if (!ExpectTag(TagInteger, "no Integer Found")) return 0;
    // Two bytes in the old format, e.g. FF FF reads as -1 rather than 65535.
    if (oldFormat_) return TakeLE<int16_t>(); // sign-extended
    return TakeLE<int32_t>();
}

int32_t TValueStream::ReadLongint() {
    if (!ExpectTag(TagLongint, "no Longint found")) return 0;
    return TakeLE<int32_t>();
}

float TValueStream::ReadSingle() {
    if (!ExpectTag(TagSingle, "no Single found")) return 0.0f;
    return TakeLE<float>();
}

double TValueStream::ReadDouble() {
    if (!ExpectTag(TagDouble, "no Double found")) return 0.0;
    return TakeLE<double>();
}

QString TValueStream::ReadString() {
    if (!ExpectTag(TagString, "no String found")) return {};
    // Old format: a 1-byte unsigned length, so at most 255 bytes. The current signed 32-bit length
    // can be negative, hence the check below.
    const qint64 length = oldFormat_ ? qint64(TakeLE<uint8_t>()) : qint64(TakeLE<int32_t>());
    if (length < 0) throw EStreamError(QStringLiteral("Invalid string length"));
    const char* p = Take(length);
    return FromWin1252(QByteArray(p, length));
}

QByteArray TValueStream::ReadStream(qint64 count) {
    // Checked before the tag, so a negative size raises even in lenient mode.
    if (count < 0) throw EStreamError(QStringLiteral("Invalid stream size"));
    if (!ExpectTag(TagStream, "no Stream found")) return {};
    const char* p = Take(count);
    return QByteArray(p, count);
}

uint8_t TValueStream::ReadBlockByte() {
    return static_cast<uint8_t>(*Take(1));
}

QByteArray TValueStream::ReadRaw(qint64 count) {
    const char* p = Take(count);
    return QByteArray(p, count);
}

void TValueStream::StepBack(qint64 count) {
    // Clamped at 0, so stepping back further than was read lands at the start.
    pos_ = std::max<qint64>(0, pos_ - count);
}
