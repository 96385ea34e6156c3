#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>

// One adjustment handle. Kind 0 (Cartesian): x and y are fractions of the width and height,
// measured from the centre. Kind 1 (polar): x is the radius as a fraction of the size, y the
// angle in degrees.
struct THandleRecord {
    enum Kind : uint8_t { Cartesian = 0, Polar = 1 };

    uint8_t kind = Cartesian;
    float xValue = 0, xMin = 0, xMax = 0;
    float yValue = 0, yMin = 0, yMax = 0;

    // Names for the polar reading of the same fields.
    float Radius() const { return xValue; }
    float RadiusMin() const { return xMin; }
    float RadiusMax() const { return xMax; }
    float Angle() const { return yValue; }
    float AngleMin() const { return yMin; }
    float AngleMax() const { return yMax; }

    bool operator==(const THandleRecord&) const = default;
};

// The adjustment handles of an auto-shape or word-art effect: a count and eight records. Its byte
// form (228 bytes, little endian) is stored unchanged in label files and shared with the
// rectangle tracker, so the layout is fixed:
//   int32 count, then 8 records of 28 bytes: kind byte, 3 zero bytes, six singles
//   (x value, x min, x max, y value, y min, y max). Records beyond the count are all zero.
class THandleBlock {
public:
    static constexpr int kMaxHandles = 8;
    static constexpr int kRecordSize = 28;
    static constexpr int kByteSize = 4 + kMaxHandles * kRecordSize; // 228

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // The record at index; indexes outside 0..7 give an empty record, records beyond the count
    // are empty too, so a shape never reads outside the block.
    const THandleRecord& At(int index) const;
    // Replaces an existing record (index below the count); false otherwise.
    bool Set(int index, const THandleRecord& record);
    // Appends a record; the index of the new handle, or -1 when all eight are in use.
    int Add(const THandleRecord& record);
    void Clear();

    // The 228-byte form.
    QByteArray ToBytes() const;
    void WriteTo(std::span<char, kByteSize> out) const;

    // Reads a block from untrusted bytes (the first 228; fewer bytes are read as zeros). The safe
    // reading: a count below 0 becomes 0 and one above 8 becomes 8; a kind byte other than 0
    // or 1 makes the record Cartesian; a value that is not a finite number becomes 0; records
    // beyond the count are ignored. `repaired`, when given, tells whether anything was changed.
    static THandleBlock FromBytes(std::span<const char> bytes, bool* repaired = nullptr);
    static THandleBlock FromBytes(const QByteArray& bytes, bool* repaired = nullptr);

    bool operator==(const THandleBlock&) const = default;

private:
    int32_t count_ = 0;
    std::array<THandleRecord, kMaxHandles> records_{};
};
