/*
 * Computes the bounding box of a contour's strokes and stores them as a little-endian stream: a
 * 32-bit stroke count, then per stroke a 32-bit kind and six singles, 28 bytes each. Loading
 * checks the count against the bytes left before reading and fills a local list, so a load that
 * throws leaves the contour as it was.
 */
#include "shapes/TKontur.h"

#include "platform/TValueStream.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {
// Kind and six values.
constexpr qint64 kStrokeBytes = 4 + 6 * 4;

void PutInt(TValueStream& stream, int32_t v) {
    const int32_t le = qToLittleEndian(v);
    stream.WriteRaw(reinterpret_cast<const char*>(&le), 4);
}

void PutFloat(TValueStream& stream, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    PutInt(stream, int32_t(bits));
}

int32_t TakeInt(const char* p) {
    return qFromLittleEndian<int32_t>(p);
}

float TakeFloat(const char* p) {
    const uint32_t bits = qFromLittleEndian<uint32_t>(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
} // namespace

QRectF TKontur::Bounds() const {
    if (strokes_.empty()) return QRectF();
    const TStroke& first = strokes_.front();
    // Starts from the first stroke's point, since an empty contour was handled above.
    float left = first.P1x, right = first.P1x, top = first.P1y, bottom = first.P1y;
    auto take = [&](float x, float y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    for (const TStroke& s : strokes_) {
        take(s.P1x, s.P1y);
        // Only quadratic and cubic strokes use their second point, and only cubic ones their
        // third.
        if (s.Kind == TStroke::Quad || s.Kind == TStroke::Cubic) take(s.P2x, s.P2y);
        if (s.Kind == TStroke::Cubic) take(s.P3x, s.P3y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void TKontur::SaveToStream(TValueStream& stream) const {
    PutInt(stream, int32_t(strokes_.size()));
    for (const TStroke& s : strokes_) {
        PutInt(stream, s.Kind);
        for (float v : {s.P1x, s.P1y, s.P2x, s.P2y, s.P3x, s.P3y})
            PutFloat(stream, v);
    }
}

void TKontur::LoadFromStream(TValueStream& stream) {
    const int32_t count = TakeInt(stream.ReadRaw(4).constData());
    // Dividing the bytes left instead of multiplying the count cannot overflow; with 100 bytes
    // left at most 3 strokes pass.
    if (count < 0 || count > stream.BytesLeft() / kStrokeBytes) throw EStreamError("Damaged contour: stroke count");
    const QByteArray bytes = stream.ReadRaw(count * kStrokeBytes);
    std::vector<TStroke> strokes(static_cast<size_t>(count));
    const char* p = bytes.constData();
    for (TStroke& s : strokes) {
        s.Kind = uint8_t(TakeInt(p)); // only the low byte carries the kind
        float* values[] = {&s.P1x, &s.P1y, &s.P2x, &s.P2y, &s.P3x, &s.P3y};
        for (int i = 0; i < 6; ++i)
            *values[i] = TakeFloat(p + 4 + 4 * i);
        p += kStrokeBytes;
    }
    strokes_ = std::move(strokes);
}
