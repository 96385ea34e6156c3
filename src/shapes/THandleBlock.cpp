/*
 * Keeps up to eight handle records and converts them to and from the fixed 228-byte little-endian
 * form. Writing lays out each value byte by byte, independent of the host's byte order; reading
 * works on a zeroed copy of the input and clamps count, kind and values into range, noting each
 * change.
 */
#include "shapes/THandleBlock.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// A shared empty record, so At can return a reference for any index.
const THandleRecord kEmptyRecord{};

void PutInt32(char* out, int32_t v) {
    // Bytes go out least significant first, whatever the host order.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

uint32_t GetUInt32(const char* in) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(in[i])) << (8 * i);
    return u;
}

void PutFloat(char* out, float v) {
    PutInt32(out, static_cast<int32_t>(std::bit_cast<uint32_t>(v)));
}

// A stored single; anything that is not a finite number reads as 0, so that no infinity or NaN
// reaches the outline arithmetic.
float GetFloat(const char* in, bool& repaired) {
    const float v = std::bit_cast<float>(GetUInt32(in));
    if (std::isfinite(v)) return v;
    repaired = true;
    return 0.0f;
}

} // namespace

const THandleRecord& THandleBlock::At(int index) const {
    if (index < 0 || index >= count_) return kEmptyRecord;
    return records_[static_cast<size_t>(index)];
}

bool THandleBlock::Set(int index, const THandleRecord& record) {
    if (index < 0 || index >= count_) return false;
    records_[static_cast<size_t>(index)] = record;
    return true;
}

int THandleBlock::Add(const THandleRecord& record) {
    if (count_ >= kMaxHandles) return -1;
    records_[static_cast<size_t>(count_)] = record;
    // Returns the old count, which is the new record's index; the count then grows by one.
    return count_++;
}

void THandleBlock::Clear() {
    count_ = 0;
    // The records are zeroed too, so equality and later writes see no stale values.
    records_.fill(THandleRecord{});
}

void THandleBlock::WriteTo(std::span<char, kByteSize> out) const {
    // Zeroed first: the three bytes after each kind and all records beyond the count stay zero.
    std::memset(out.data(), 0, out.size());
    PutInt32(out.data(), count_);
    for (int i = 0; i < count_; ++i) {
        const THandleRecord& r = records_[static_cast<size_t>(i)];
        // Record i starts at 4 + 28·i; record 2 starts at byte 60, and its y max sits at byte 84.
        char* p = out.data() + 4 + i * kRecordSize;
        p[0] = static_cast<char>(r.kind);
        PutFloat(p + 4, r.xValue);
        PutFloat(p + 8, r.xMin);
        PutFloat(p + 12, r.xMax);
        PutFloat(p + 16, r.yValue);
        PutFloat(p + 20, r.yMin);
        PutFloat(p + 24, r.yMax);
    }
}

QByteArray THandleBlock::ToBytes() const {
    QByteArray bytes(kByteSize, '\0');
    WriteTo(std::span<char, kByteSize>(bytes.data(), kByteSize));
    return bytes;
}

THandleBlock THandleBlock::FromBytes(std::span<const char> bytes, bool* repaired) {
    char buffer[kByteSize] = {};
    // Input shorter than 228 bytes is read as zero-padded and counted as a repair.
    bool changed = bytes.size() < static_cast<size_t>(kByteSize);
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), static_cast<size_t>(kByteSize)));

    THandleBlock block;
    int32_t count = static_cast<int32_t>(GetUInt32(buffer));
    if (count < 0 || count > kMaxHandles) {
        changed = true;
        // A stored 12 becomes 8 and a stored −3 becomes 0.
        count = count < 0 ? 0 : kMaxHandles;
    }
    block.count_ = count;
    for (int i = 0; i < count; ++i) {
        const char* p = buffer + 4 + i * kRecordSize;
        THandleRecord& r = block.records_[static_cast<size_t>(i)];
        const auto kind = static_cast<uint8_t>(p[0]);
        if (kind == THandleRecord::Cartesian || kind == THandleRecord::Polar) {
            r.kind = kind;
        } else {
            r.kind = THandleRecord::Cartesian;
            changed = true;
        }
        r.xValue = GetFloat(p + 4, changed);
        r.xMin = GetFloat(p + 8, changed);
        r.xMax = GetFloat(p + 12, changed);
        r.yValue = GetFloat(p + 16, changed);
        r.yMin = GetFloat(p + 20, changed);
        r.yMax = GetFloat(p + 24, changed);
    }
    if (repaired) *repaired = changed;
    return block;
}

THandleBlock THandleBlock::FromBytes(const QByteArray& bytes, bool* repaired) {
    return FromBytes(std::span<const char>(bytes.constData(), static_cast<size_t>(bytes.size())), repaired);
}
