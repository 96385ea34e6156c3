/*
 * Appends values to a byte buffer and reads them back from a cursor, each in fixed little-endian
 * form with no tags, so a reader must ask for the same kinds in the same order they were written.
 * Strings go through WriteBytes as UTF-8 behind a 4-byte length. Every read passes through Take,
 * which advances the cursor or throws EStreamError when too few bytes remain.
 */
#include "figures/TQDUndoStream.h"

#include "platform/TValueStream.h"

#include <QtEndian>
#include <cstring>

void TQDUndoStream::WriteByte(uint8_t value) {
    data_.append(char(value));
}

void TQDUndoStream::WriteInteger(int32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    data_.append(bytes, 4);
}

void TQDUndoStream::WriteDouble(double value) {
    uint64_t bits;
    // The double's bit pattern is copied into an integer so it can be byte-ordered like any other
    // 8-byte value.
    std::memcpy(&bits, &value, 8);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    data_.append(bytes, 8);
}

void TQDUndoStream::WriteString(const QString& value) {
    WriteBytes(value.toUtf8());
}

void TQDUndoStream::WriteBytes(const QByteArray& bytes) {
    WriteInteger(int32_t(bytes.size()));
    data_.append(bytes);
}

const char* TQDUndoStream::Take(qint64 count) {
    // Comparing against the bytes remaining, not pos_ + count, cannot overflow; a negative length
    // read from damaged data, e.g. -1, is refused the same way.
    if (count < 0 || count > data_.size() - pos_) throw EStreamError(QStringLiteral("Undo state ended early"));
    const char* p = data_.constData() + pos_;
    pos_ += count;
    return p;
}

uint8_t TQDUndoStream::ReadByte() {
    return uint8_t(*Take(1));
}

int32_t TQDUndoStream::ReadInteger() {
    return qFromLittleEndian<int32_t>(Take(4));
}

double TQDUndoStream::ReadDouble() {
    const uint64_t bits = qFromLittleEndian<uint64_t>(Take(8));
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

QString TQDUndoStream::ReadString() {
    return QString::fromUtf8(ReadBytes());
}

QByteArray TQDUndoStream::ReadBytes() {
    const int32_t size = ReadInteger();
    const char* p = Take(size);
    return QByteArray(p, size);
}
