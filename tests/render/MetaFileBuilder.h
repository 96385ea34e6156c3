#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <initializer_list>

// Writes small metafiles record by record, for tests that need a picture with exactly the records
// (or the damage) they are about.
class ByteWriter {
public:
    void U16(uint16_t v) {
        const uint16_t le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char*>(&le), 2);
    }
    void U32(uint32_t v) {
        const uint32_t le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char*>(&le), 4);
    }
    void I16(int v) { U16(uint16_t(int16_t(v))); }
    void I32(int v) { U32(uint32_t(v)); }
    QByteArray bytes;
};

inline uint32_t Rgb(int r, int g, int b) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

// A placeable Windows metafile: bounding box, units per inch, then records of 16-bit words.
class WmfBuilder {
public:
    WmfBuilder(int left, int top, int right, int bottom, int objects = 8)
        : left_(left), top_(top), right_(right), bottom_(bottom), objects_(objects) {}

    // A record of the given function with 16-bit parameters, in the order they are stored.
    WmfBuilder& Record(uint16_t function, std::initializer_list<int> words) {
        records_.U32(uint32_t(3 + words.size()));
        records_.U16(function);
        for (int w : words)
            records_.I16(w);
        return *this;
    }
    // A record with a size field that may lie about its length.
    WmfBuilder& RawRecord(uint32_t sizeWords, uint16_t function, std::initializer_list<int> words) {
        records_.U32(sizeWords);
        records_.U16(function);
        for (int w : words)
            records_.I16(w);
        return *this;
    }
    // Common records.
    WmfBuilder& Window(int x, int y, int w, int h) {
        Record(0x020B, {y, x});
        return Record(0x020C, {h, w});
    }
    WmfBuilder& Brush(uint32_t color) { return Record(0x02FC, {0, int(color & 0xFFFF), int(color >> 16), 0}); }
    WmfBuilder& NullPen() { return Record(0x02FA, {5, 0, 0, 0, 0}); }
    WmfBuilder& Select(int index) { return Record(0x012D, {index}); }
    WmfBuilder& Delete(int index) { return Record(0x01F0, {index}); }
    WmfBuilder& Rect(int l, int t, int r, int b) { return Record(0x041B, {b, r, t, l}); }

    QByteArray Bytes(bool withEof = true) const {
        ByteWriter w;
        w.U32(0x9AC6CDD7u);
        w.U16(0);
        w.I16(left_), w.I16(top_), w.I16(right_), w.I16(bottom_);
        w.U16(1440);
        w.U32(0);
        uint16_t sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= qFromLittleEndian<uint16_t>(w.bytes.constData() + 2 * i);
        w.U16(sum);
        QByteArray records = records_.bytes;
        if (withEof) records.append(QByteArray::fromHex("030000000000"));
        const uint32_t words = uint32_t(9 + records.size() / 2);
        w.U16(1), w.U16(9), w.U16(0x0300), w.U32(words), w.U16(uint16_t(objects_)), w.U32(0), w.U16(0);
        w.bytes.append(records);
        return w.bytes;
    }

private:
    int left_, top_, right_, bottom_, objects_;
    ByteWriter records_;
};

// An enhanced metafile: a header with the frame in 0.01 mm for a 1000 x 1000 pixel, 100 x 100 mm
// reference device (so 1 pixel = 0.1 mm), then records of 32-bit values.
class EmfBuilder {
public:
    EmfBuilder(int left, int top, int right, int bottom, int handles = 8)
        : left_(left), top_(top), right_(right), bottom_(bottom), handles_(handles) {}

    EmfBuilder& Record(uint32_t type, std::initializer_list<int32_t> values) {
        records_.U32(type);
        records_.U32(uint32_t(8 + 4 * values.size()));
        for (int32_t v : values)
            records_.I32(v);
        ++count_;
        return *this;
    }
    EmfBuilder& RawRecord(uint32_t type, uint32_t size, std::initializer_list<int32_t> values) {
        records_.U32(type);
        records_.U32(size);
        for (int32_t v : values)
            records_.I32(v);
        ++count_;
        return *this;
    }
    EmfBuilder& Brush(int index, uint32_t color) { return Record(39, {index, 0, int32_t(color), 0}); }
    EmfBuilder& NullPen(int index) { return Record(38, {index, 5, 0, 0, 0}); }
    EmfBuilder& Select(int index) { return Record(37, {index}); }
    EmfBuilder& Rect(int l, int t, int r, int b) { return Record(43, {l, t, r, b}); }
    EmfBuilder& Append(const QByteArray& raw) {
        records_.bytes.append(raw);
        return *this;
    }
    // The byte count the header claims; 0 for the true one.
    EmfBuilder& ClaimBytes(uint32_t bytes) {
        claimed_ = bytes;
        return *this;
    }

    QByteArray Bytes() const {
        ByteWriter w;
        const int headerSize = 108;
        w.U32(1), w.U32(headerSize);
        // Bounds in pixels, frame in 0.01 mm (10 per pixel here).
        w.I32(left_), w.I32(top_), w.I32(right_), w.I32(bottom_);
        w.I32(left_ * 10), w.I32(top_ * 10), w.I32(right_ * 10), w.I32(bottom_ * 10);
        w.U32(0x464D4520u), w.U32(0x10000);
        const uint32_t total = uint32_t(headerSize + records_.bytes.size() + 20);
        w.U32(claimed_ ? claimed_ : total), w.U32(uint32_t(count_ + 2));
        w.U16(uint16_t(handles_)), w.U16(0);
        w.U32(0), w.U32(0), w.U32(0); // description, palette
        w.I32(1000), w.I32(1000);     // reference device in pixels
        w.I32(100), w.I32(100);       // and in millimetres
        w.U32(0), w.U32(0), w.U32(0); // pixel format, OpenGL
        w.I32(100000), w.I32(100000); // micrometres
        w.bytes.append(records_.bytes);
        w.U32(14), w.U32(20), w.U32(0), w.U32(16), w.U32(20);
        return w.bytes;
    }

private:
    int left_, top_, right_, bottom_, handles_;
    int count_ = 0;
    uint32_t claimed_ = 0;
    ByteWriter records_;
};
