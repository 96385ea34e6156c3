/*
 * Plays an enhanced metafile onto a canvas. Play checks the header, derives units per millimetre
 * from the reference device and sizes the object table. It then walks the records in order and
 * hands each to Record. Record updates the mapping state, clip, path flag and object table, or
 * draws through the canvas, using helpers that read points, regions, text and bitmaps and map
 * logical coordinates to device units. The object table and the path flag matter only during one
 * Play call. A malformed record throws TBadRecord, which ends playback and keeps what was already
 * drawn.
 */
#include "render/TMetaFilePlayer.h"

#include "platform/MetaFileRecords.h"
#include "platform/Rounding.h"
#include "platform/Win1252.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TBrush MetaFileBrush(unsigned style, const QColor& color, unsigned hatch);
TPen MetaFilePen(unsigned style, int width, const QColor& color);

namespace {

// This is the smallest byte count that covers every header field Play reads; the last one is the
// four bytes at 84.
constexpr int kMinHeaderSize = 88;

// The objects a device context always has, by their stock numbers.
TMetaFilePlayer::TObject StockObject(uint32_t number) {
    TMetaFilePlayer::TObject o;
    auto brush = [&](QColor c, TBrushStyle style = TBrushStyle::Solid) {
        o.Kind = TMetaFilePlayer::TObjectKind::Brush;
        o.Brush.Color = c;
        o.Brush.Style = style;
    };
    auto pen = [&](QColor c, TPenStyle style = TPenStyle::Solid) {
        o.Kind = TMetaFilePlayer::TObjectKind::Pen;
        o.Pen.Color = c;
        o.Pen.Width = 0;
        o.Pen.Style = style;
    };
    switch (number) {
    case 0:
    case 18:
        brush(Qt::white);
        break;
    case 1:
        brush(QColor(192, 192, 192));
        break;
    case 2:
        brush(QColor(128, 128, 128));
        break;
    case 3:
        brush(QColor(64, 64, 64));
        break;
    case 4:
        brush(Qt::black);
        break;
    case 5:
        brush(Qt::white, TBrushStyle::Clear);
        break;
    case 6:
        pen(Qt::white);
        break;
    case 7:
    case 19:
        pen(Qt::black);
        break;
    case 8:
        pen(Qt::black, TPenStyle::Clear);
        break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
        o.Kind = TMetaFilePlayer::TObjectKind::Font;
        // Numbers 10, 11 and 16 get the fixed-pitch face, and the other font numbers get the
        // proportional one.
        o.Font.Name =
            number == 10 || number == 11 || number == 16 ? QStringLiteral("Courier New") : QStringLiteral("Arial");
        o.Font.Height = -13;
        break;
    default:
        break;
    }
    return o;
}

} // namespace

void TEmfPlayer::Play(int centreX, int centreY, int width, int height, float angle) {
    const QByteArray& data = emf_.data_;
    // Shorter data cannot hold the header fields read below, so nothing is played.
    if (data.size() < kMinHeaderSize) return;
    const TRecordReader all(data.constData(), data.size());
    // The header's byte count may claim more than there is; the bytes at hand decide.
    const qint64 end = std::min<qint64>(all.U32(48) >= 8 ? all.U32(48) : all.Size(), all.Size());
    Start(centreX, centreY, width, height, angle, emf_.pixelFrame_);
    // Enhanced metafiles are played with the world transform in force, and start in the device
    // context's own mapping mode (one logical unit, one reference pixel).
    State().GraphicsMode = 2;
    State().MapMode = 1;
    const double pxW = all.I32(72), pxH = all.I32(76), mmW = all.I32(80), mmH = all.I32(84);
    // The reference device size is given in pixels at 72 and 76 and in millimetres at 80 and 84.
    // If any of these is zero or negative, 96 pixels per inch is used instead, which is about 3.78
    // per mm. For example, 1920 px over 508 mm also gives 3.78.
    SetUnitsPerMm(pxW > 0 && mmW > 0 ? pxW / mmW : 96 / 25.4, pxH > 0 && mmH > 0 ? pxH / mmH : 96 / 25.4);
    Recalc();
    // The table gets one empty slot per handle counted at 56. Indices at or beyond this size are
    // ignored when objects are created, selected or deleted.
    objects_.assign(all.U16(56), TObject());
    BeginPlayback();
    try {
        qint64 offset = 0;
        // Each record is passed as a reader over exactly its own bytes, so the offsets inside
        // Record count from the record's start. The loop stops after kMaxRecords records, or when
        // fewer than the 8 bytes of type and size remain.
        for (int n = 0; n < kMaxRecords && offset + 8 <= end; ++n) {
            const uint32_t type = all.U32(offset);
            const qint64 size = all.U32(offset + 4);
            // A size below 8 could not step past its own type and size, and 0 would never advance
            // at all. A size that runs past end would read beyond the data.
            if (size < 8 || size > end - offset) break;
            if (type == EMR_EOF) break;
            Record(type, TRecordReader(all.Data() + offset, size));
            offset += size;
        }
    } catch (const TBadRecord&) {
        // What was drawn so far stays.
    }
    // EndPlayback runs after a normal end and after a bad record alike. Clearing the table then
    // ensures that no object outlives this call.
    EndPlayback();
    objects_.clear();
}

void TEmfPlayer::PutObject(uint32_t index, const TObject& object) {
    // Indices outside the table are dropped without effect. For example, creating object 70000 in
    // a 16-slot table does nothing.
    if (index < objects_.size()) objects_[index] = object;
}

// Reads count points starting at offset. Wide points are 32-bit pairs of 8 bytes, and the others
// are 16-bit pairs of 4 bytes; each point is mapped to device units. The whole span is checked
// first in 64 bits, so a huge count throws TBadRecord instead of overflowing or reading past the
// record.
std::vector<QPoint> TEmfPlayer::ReadPoints(const TRecordReader& r, qint64 offset, uint32_t count, bool wide) const {
    const int step = wide ? 8 : 4;
    if (!r.Has(offset, qint64(count) * step)) throw TBadRecord();
    std::vector<QPoint> points;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const qint64 o = offset + qint64(i) * step;
        if (wide)
            points.push_back(MapPoint(r.I32(o), r.I32(o + 4)));
        else
            points.push_back(MapPoint(r.I16(o), r.I16(o + 2)));
    }
    return points;
}

void TEmfPlayer::PolyRecord(uint32_t type, const TRecordReader& r, bool wide) {
    // The point count is at 24 and the points begin at 28, after the 16-byte bounds that start at
    // 8.
    std::vector<QPoint> p = ReadPoints(r, 28, r.U32(24), wide);
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16:
        // A Bezier chain needs a start point plus whole groups of three, and any extra points are
        // dropped. For example, 9 points give 1 + 8 / 3 * 3 = 7 drawn points.
        if (p.size() >= 4) canvas_.PolyBezier(p.data(), int(1 + (p.size() - 1) / 3 * 3));
        break;
    case EMR_POLYGON:
    case EMR_POLYGON16:
        Polygon(p);
        break;
    case EMR_POLYLINE:
    case EMR_POLYLINE16:
        Polyline(p);
        break;
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16:
        // The chain starts from the current position, so only whole groups of three are used; 8
        // points give 6.
        if (p.size() >= 3) canvas_.PolyBezierTo(p.data(), int(p.size() / 3 * 3));
        break;
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16:
        // Each LineTo moves the current position, so the points draw a polyline that starts where
        // the pen already is.
        for (const QPoint& q : p)
            canvas_.LineTo(q.x(), q.y());
        break;
    default:
        break;
    }
}

// The figure count is at 24, the total point count at 28, the per-figure counts from 32, and the
// points come right after the counts. Each count is capped at INT32_MAX and summed in 64 bits. A
// sum that differs from the total throws TBadRecord, so that no figure reaches past the point
// array.
void TEmfPlayer::PolyPolyRecord(bool polygon, const TRecordReader& r, bool wide) {
    const uint32_t polys = r.U32(24), total = r.U32(28);
    if (!r.Has(32, qint64(polys) * 4)) throw TBadRecord();
    std::vector<int> counts(polys);
    qint64 sum = 0;
    for (uint32_t i = 0; i < polys; ++i) {
        counts[i] = int(std::min<uint32_t>(r.U32(32 + 4 * qint64(i)), uint32_t(INT32_MAX)));
        sum += counts[i];
    }
    if (sum != total) throw TBadRecord();
    const std::vector<QPoint> p = ReadPoints(r, 32 + 4 * qint64(polys), total, wide);
    if (polygon) {
        // All polygons go to the canvas in one call together with their counts. Zero polygons draw
        // nothing.
        if (polys > 0) canvas_.PolyPolygon(p.data(), counts.data(), int(polys));
        return;
    }
    qint64 start = 0;
    for (int c : counts) {
        // Figures with fewer than two points are skipped. start still advances past them, so the
        // next figure begins at its own first point.
        if (c >= 2) canvas_.Polyline(p.data() + start, c);
        start += c;
    }
}

// Maps two opposite corners and orders them, so a mirrored mapping still gives a positive box. The
// right and bottom edges become inclusive by subtracting 1, which is why callers that need
// exclusive edges add them back with adjusted(0, 0, 1, 1). For example, corners mapping to (30,
// 40) and (10, 20) give a box from (10, 20) to (29, 39).
QRect TEmfPlayer::MappedBox(int left, int top, int right, int bottom) const {
    const QPoint a = MapPoint(left, top), b = MapPoint(right, bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// Reads region data: a 32-byte header with the rectangle count at 8, followed by that many 16-byte
// rectangles, each mapped and united into the result. Data shorter than the header, or reaching
// past the record, gives an empty region. A count that does not fit after the header throws
// TBadRecord.
TRegion TEmfPlayer::ReadRegion(const TRecordReader& r, qint64 offset, qint64 size) const {
    TRegion region;
    if (size < 32 || !r.Has(offset, size)) return region;
    const uint32_t count = r.U32(offset + 8);
    if (qint64(count) * 16 > size - 32) throw TBadRecord();
    for (uint32_t i = 0; i < count; ++i) {
        const qint64 o = offset + 32 + qint64(i) * 16;
        const QRect box = MappedBox(r.I32(o), r.I32(o + 4), r.I32(o + 8), r.I32(o + 12));
        region.CombineWith(TRegion::Rect(TRect::FromQRect(box)), TRegion::Combine::Or);
    }
    return region;
}

// Applies a clip operation in the record's mode numbering: 5 replaces the clip (nullptr removes
// it), 1 intersects, 2 unites, 3 combines by exclusive or, and 4 removes the region. Without a
// current clip, mode 1 acts as a replace and mode 2 leaves everything visible. Modes 3 and 4 then
// work against a box covering the whole device range.
void TEmfPlayer::SelectClip(const TRegion* region, int mode) {
    TRegion current;
    const bool has = canvas_.GetClipRegion(current);
    const TRegion everything =
        TRegion::Rect(-int(kMaxDeviceUnits), -int(kMaxDeviceUnits), int(kMaxDeviceUnits), int(kMaxDeviceUnits));
    std::optional<TRegion> result;
    if (mode == 5 || (!has && mode == 1)) {
        if (region) result = *region;
    } else if (region) {
        const TRegion base = has ? current : everything;
        // The table is indexed directly by mode, so slot 0 only fills the place before mode 1.
        static constexpr TRegion::Combine ops[5] = {TRegion::Combine::And, TRegion::Combine::And, TRegion::Combine::Or,
                                                    TRegion::Combine::Xor, TRegion::Combine::Diff};
        if (mode < 1 || mode > 4) return;
        if (mode == 2 && !has) return; // everything stays visible
        result = base.Combined(*region, ops[mode]);
    } else {
        return;
    }
    // The picture never draws outside what the caller had clipped it to.
    if (hadClip_) result = result ? result->Combined(initialClip_, TRegion::Combine::And) : initialClip_;
    canvas_.SelectClipRegion(result ? &*result : nullptr);
}

// The reference point is at 36, the character count at 44, the string offset at 48, the options at
// 52, the clip or opaque box at 56 to 68, and the advance offset at 72. ANSI text is decoded as
// Windows-1252, and wide text is read one UTF-16 unit at a time.
void TEmfPlayer::Text(const TRecordReader& r, bool wide) {
    const int graphicsMode = int(r.U32(24));
    const QPoint p = MapPoint(r.I32(36), r.I32(40));
    const uint32_t chars = r.U32(44), offString = r.U32(48), options = r.U32(52), offDx = r.U32(72);
    // An empty string draws nothing, not even its opaque box.
    if (chars == 0) return;
    const qint64 bytes = qint64(chars) * (wide ? 2 : 1);
    if (!r.Has(offString, bytes)) throw TBadRecord();
    QString text;
    if (wide) {
        text.resize(qsizetype(chars));
        for (uint32_t i = 0; i < chars; ++i)
            text[qsizetype(i)] = QChar(r.U16(offString + 2 * qint64(i)));
    } else {
        text = FromWin1252(r.Bytes(offString, bytes));
    }
    std::vector<int> advances;
    // Option 0x2000 stores a vertical advance beside each horizontal one, which doubles the
    // stride; only the horizontal value is read.
    const int stride = (options & 0x2000) ? 8 : 4; // with vertical advances each pair
    // Advances are used only when all of them lie inside the record and the text has exactly one
    // character per recorded advance.
    if (offDx != 0 && r.Has(offDx, qint64(chars) * stride) && text.size() == qsizetype(chars)) {
        advances.resize(chars);
        // Each advance is mapped on its own; the line they add up to stays within device range.
        qint64 position = 0;
        for (uint32_t i = 0; i < chars; ++i) {
            // Positions are accumulated and clamped, and each advance is the difference between
            // two clamped positions. This keeps the line end within ±kMaxDeviceUnits even when the
            // raw sum would not. For example, with a limit of 100, advances of 60 and 60 become 60
            // and 40.
            const qint64 next = std::clamp<qint64>(position + MapLength(r.I32(offDx + qint64(i) * stride), 0).x(),
                                                   -qint64(kMaxDeviceUnits), qint64(kMaxDeviceUnits));
            advances[i] = int(next - position);
            position = next;
        }
    }
    TRect clip;
    // Clipping (0x0004) and opaque filling (0x0002) use the box only when the picture is not
    // turned, because the box is axis-aligned.
    const bool clipped = (options & 0x0004) && Angle() == 0;
    if (clipped || ((options & 0x0002) && Angle() == 0))
        clip = TRect::FromQRect(MappedBox(r.I32(56), r.I32(60), r.I32(64), r.I32(68)).adjusted(0, 0, 1, 1));
    if ((options & 0x0002) && Angle() == 0) FillOpaque(clip);

    // A turning world transform turns the text with it.
    const TMatrix& w = State().World;
    // The world turn is taken from the averaged off-diagonal terms against m0 and then folded into
    // 0 to 360 degrees. For example, a 30 degree rotation has m3 = 0.5 and m1 = -0.5, so
    // atan2(0.5, 0.866) gives 30.
    double phi = std::atan2((double(w.m[3]) - w.m[1]) / 2, double(w.m[0])) * 180.0 / std::numbers::pi;
    if (phi < 0) phi += 360;
    // The font is turned only in graphics mode 2, and only when the turn is not within 0.001
    // degrees of 0 or 360.
    const bool turnFont = graphicsMode == 2 && std::abs(phi) > 1e-3 && std::abs(phi - 360) > 1e-3;
    if (turnFont) {
        TFont f = canvas_.Font();
        // Escapement counts tenths of a degree in the opposite sense to phi, so a phi of 30 adds
        // 3300, taken modulo 3600.
        f.Escapement = (f.Escapement + RoundHalfEven((360 - phi) * 10)) % 3600;
        canvas_.SetFont(f);
    }
    canvas_.ExtTextOut(p.x(), p.y(), text, clipped ? &clip : nullptr, advances.empty() ? nullptr : advances.data());
    if (turnFont) {
        // The font is rebuilt from font_ and textColor_ rather than from the turned copy. This
        // puts back the selected font with the current text colour.
        TFont f = font_;
        f.Color = textColor_;
        canvas_.SetFont(f);
    }
}

// Collects the destination, the source box and the bitmap data for the four bitmap records, whose
// fields sit at different offsets. It then decodes the bitmap, clips the source box to it and
// calls DrawBitmap. When the picture is turned, only StretchDIBits is drawn.
void TEmfPlayer::Bitmap(uint32_t type, const TRecordReader& r) {
    int x, y, w, h, sx, sy, sw, sh;
    qint64 offBmi, cbBmi, offBits, cbBits;
    bool bottomUpSource = false;
    if (type == EMR_STRETCHDIBITS) {
        x = r.I32(24), y = r.I32(28), sx = r.I32(32), sy = r.I32(36), sw = r.I32(40), sh = r.I32(44);
        offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
        w = r.I32(72), h = r.I32(76);
        // Both DIB records count their source rows from the bitmap's bottom, and this is flipped
        // below.
        bottomUpSource = true;
    } else if (type == EMR_SETDIBITSTODEVICE) {
        if (Angle() != 0) return;
        x = r.I32(24), y = r.I32(28), sx = r.I32(32), sy = r.I32(36), sw = r.I32(40), sh = r.I32(44);
        offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
        w = sw, h = sh;
        bottomUpSource = true;
    } else { // EMR_BITBLT, EMR_STRETCHBLT
        if (Angle() != 0) return;
        x = r.I32(24), y = r.I32(28), w = r.I32(32), h = r.I32(36);
        sx = r.I32(44), sy = r.I32(48);
        offBmi = r.U32(84), cbBmi = r.U32(88), offBits = r.U32(92), cbBits = r.U32(96);
        // The StretchBlt source size is read only when the record holds it; otherwise the source
        // is as large as the destination.
        sw = type == EMR_STRETCHBLT && r.Has(100, 8) ? r.I32(100) : w;
        sh = type == EMR_STRETCHBLT && r.Has(100, 8) ? r.I32(104) : h;
        if (cbBmi == 0) {
            // No source: the operation paints the box with the brush, black or white.
            const uint32_t rop = r.U32(40);
            const TBrush keep = canvas_.Brush();
            if (rop == 0x00000042) canvas_.SetBrush(TBrush{Qt::black, TBrushStyle::Solid});
            if (rop == 0x00FF0062) canvas_.SetBrush(TBrush{Qt::white, TBrushStyle::Solid});
            const QPoint a = MapPoint(x, y), b = MapPoint(double(x) + w, double(y) + h);
            // Normalized so that a mirrored mapping still gives a box to fill.
            canvas_.FillRect(TRect(a.x(), a.y(), b.x(), b.y()).Normalized());
            canvas_.SetBrush(keep);
            return;
        }
    }
    // Nothing is drawn when there is no bitmap header, or when the header or the bits reach past
    // the record.
    if (cbBmi <= 0 || !r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits)) return;
    // DecodeDIB gets the header and the bits joined into one buffer.
    const QImage image = DecodeDIB(r.Bytes(offBmi, cbBmi) + r.Bytes(offBits, cbBits));
    if (image.isNull()) return;
    // The source box, worked out wide so that no recorded value can overflow, then kept inside
    // the bitmap.
    qint64 sl = sx, st = sy, sr = qint64(sx) + sw, sb = qint64(sy) + sh;
    if (sr < sl) std::swap(sl, sr);
    if (sb < st) std::swap(st, sb);
    // For example, in a 100-row bitmap, rows 10 to 30 counted from the bottom become rows 70 to 90
    // counted from the top.
    if (bottomUpSource) {
        const qint64 top = image.height() - sb;
        sb = image.height() - st;
        st = top;
    }
    // The box is clamped to the bitmap. For example, sx = -5 and sw = 20 on a bitmap 10 wide gives
    // columns 0 to 10. A box that ends up empty draws nothing.
    sl = std::max<qint64>(sl, 0), st = std::max<qint64>(st, 0);
    sr = std::min<qint64>(sr, image.width()), sb = std::min<qint64>(sb, image.height());
    if (sr <= sl || sb <= st) return;
    const QRect source(int(sl), int(st), int(sr - sl), int(sb - st));
    DrawBitmap(image, source, x, y, w, h, type == EMR_STRETCHDIBITS);
}

// Handles one record according to its type. Mapping records change the state and call Recalc, so
// that later points use the new mapping. Object records fill the table, and drawing records map
// their logical coordinates before drawing through the canvas.
void TEmfPlayer::Record(uint32_t type, const TRecordReader& r) {
    auto& s = State();
    switch (type) {
    case EMR_SETWINDOWEXTEX:
        // A zero extent is ignored and the old one stays, though Recalc still runs.
        if (r.I32(8) != 0 && r.I32(12) != 0) s.WindowExt = QPoint(r.I32(8), r.I32(12));
        Recalc();
        break;
    case EMR_SETWINDOWORGEX:
        s.WindowOrg = QPoint(r.I32(8), r.I32(12));
        Recalc();
        break;
    case EMR_SETVIEWPORTEXTEX:
        if (r.I32(8) != 0 && r.I32(12) != 0) s.ViewportExt = QPoint(r.I32(8), r.I32(12));
        Recalc();
        break;
    case EMR_SETVIEWPORTORGEX:
        s.ViewportOrg = QPoint(r.I32(8), r.I32(12));
        Recalc();
        break;
    case EMR_SETMAPMODE:
        s.MapMode = int(r.U32(8));
        Recalc();
        break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        const qint64 xNum = r.I32(8), xDen = r.I32(12), yNum = r.I32(16), yDen = r.I32(20);
        if (xDen == 0 || yDen == 0) break;
        QPoint& ext = type == EMR_SCALEWINDOWEXTEX ? s.WindowExt : s.ViewportExt;
        // Computed in 64 bits. For example, an extent of 1000 scaled by 3/2 gives 1500. A result
        // of zero, or one beyond 32 bits, leaves the extent unchanged.
        const qint64 nx = ext.x() * xNum / xDen, ny = ext.y() * yNum / yDen;
        if (nx != 0 && ny != 0 && std::abs(nx) <= INT32_MAX && std::abs(ny) <= INT32_MAX)
            ext = QPoint(int(nx), int(ny));
        Recalc();
        break;
    }
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
        TMatrix x;
        // The record lists eM11, eM12, eM21, eM22, eDx and eDy. eM12 goes to m3 and eM21 to m1,
        // because the record applies to row vectors while TMatrix applies to column vectors.
        x.m[0] = r.F32(8), x.m[3] = r.F32(12), x.m[1] = r.F32(16), x.m[4] = r.F32(20), x.m[2] = r.F32(24),
        x.m[5] = r.F32(28);
        // SetWorldTransform behaves as mode 4, a plain replace. Mode 1 resets to identity, and an
        // unknown mode keeps the transform.
        const uint32_t mode = type == EMR_SETWORLDTRANSFORM ? 4 : r.U32(32);
        if (mode == 1)
            s.World = TMatrix();
        else if (mode == 2) // the record's transform acts first
            s.World = TMatrix::Multiply(s.World, x);
        else if (mode == 3) // the current transform acts first
            s.World = TMatrix::Multiply(x, s.World);
        else if (mode == 4)
            s.World = x;
        Recalc();
        break;
    }
    case EMR_SAVEDC:
        SaveDC();
        break;
    case EMR_RESTOREDC:
        RestoreDC(r.I32(8));
        break;
    case EMR_SETBKMODE:
        canvas_.SetBkMode(r.U32(8) == 2 ? TBkMode::Opaque : TBkMode::Transparent);
        break;
    case EMR_SETPOLYFILLMODE:
        canvas_.SetPolyFillMode(r.U32(8) == 2 ? TPolyFillMode::Winding : TPolyFillMode::Alternate);
        break;
    case EMR_SETROP2:
        canvas_.SetRop2(Rop2FromRecord(r.U32(8)));
        break;
    case EMR_SETTEXTALIGN:
        canvas_.SetTextAlign(r.U32(8) & (TA_HORIZONTAL_MASK | TA_VERTICAL_MASK));
        break;
    case EMR_SETTEXTCOLOR:
        SetTextColor(r.Color(8));
        break;
    case EMR_SETBKCOLOR:
        canvas_.SetBkColor(r.Color(8));
        break;
    case EMR_BEGINPATH:
        // A second BEGINPATH discards the unfinished path before starting a new one.
        if (inPath_) canvas_.AbortPath();
        canvas_.BeginPath();
        inPath_ = true;
        break;
    case EMR_ENDPATH:
        if (inPath_) canvas_.EndPath();
        inPath_ = false;
        break;
    case EMR_CLOSEFIGURE:
        canvas_.CloseFigure();
        break;
    case EMR_FILLPATH:
        // Inside an open path bracket, path operations are ignored; they act only after ENDPATH.
        if (!inPath_) canvas_.FillPath();
        break;
    case EMR_STROKEANDFILLPATH:
        if (!inPath_) canvas_.StrokeAndFillPath();
        break;
    case EMR_STROKEPATH:
        if (!inPath_) canvas_.StrokePath();
        break;
    case EMR_ABORTPATH:
        canvas_.AbortPath();
        inPath_ = false;
        break;
    case EMR_SELECTCLIPPATH: { // the path is in device units already, turned or not
        if (inPath_) break;
        const TRegion region = canvas_.PathToRegion();
        SelectClip(&region, int(r.U32(8)));
        break;
    }
    case EMR_MOVETOEX: {
        const QPoint p = MapPoint(r.I32(8), r.I32(12));
        canvas_.MoveTo(p.x(), p.y());
        break;
    }
    case EMR_LINETO: {
        const QPoint p = MapPoint(r.I32(8), r.I32(12));
        canvas_.LineTo(p.x(), p.y());
        break;
    }
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
        PolyRecord(type, r, true);
        break;
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        PolyRecord(type, r, false);
        break;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
        PolyPolyRecord(type == EMR_POLYPOLYGON, r, true);
        break;
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        PolyPolyRecord(type == EMR_POLYPOLYGON16, r, false);
        break;
    case EMR_SETPIXELV: {
        const QPoint p = MapPoint(r.I32(8), r.I32(12));
        // A pixel is drawn as a square of one logical unit in device units, at least one device
        // pixel wide, centred on the point. For example, a unit of 4 gives half 2 and a square
        // from p-2 to p+2. A unit of 1 gives half 0 and a single pixel.
        const int unit = std::max(1, MapWidth(1));
        const int half = unit >= 2 ? unit / 2 : 0;
        const TBrush keep = canvas_.Brush();
        canvas_.SetBrush(TBrush{r.Color(16), TBrushStyle::Solid});
        canvas_.FillRect(TRect(p.x() - half, p.y() - half, p.x() + std::max(1, half), p.y() + std::max(1, half)));
        canvas_.SetBrush(keep);
        break;
    }
    case EMR_RECTANGLE:
        Rectangle(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
        break;
    case EMR_ELLIPSE: {
        const double l = r.I32(8), t = r.I32(12), ri = r.I32(16), b = r.I32(20);
        // For example, a box of 10, 20, 30, 60 becomes centre (20, 40) with a size of 20 by 40.
        Ellipse((l + ri) / 2, (t + b) / 2, ri - l, b - t);
        break;
    }
    case EMR_ROUNDRECT:
        RoundRect(r.I32(8), r.I32(12), r.I32(16), r.I32(20), r.I32(24), r.I32(28));
        break;
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE: {
        const int l = r.I32(8), t = r.I32(12), ri = r.I32(16), b = r.I32(20);
        const TArcKind kind = type == EMR_ARC ? TArcKind::Arc : type == EMR_CHORD ? TArcKind::Chord : TArcKind::Pie;
        // Both the centre and size and the raw corners are passed, followed by the radial start
        // and end points at 24 to 36.
        ArcShape(kind, (double(l) + ri) / 2, (double(t) + b) / 2, double(ri) - l, double(b) - t, l, t, ri, b, r.I32(24),
                 r.I32(28), r.I32(32), r.I32(36));
        break;
    }
    case EMR_SELECTOBJECT: {
        const uint32_t index = r.U32(8);
        // The high bit marks a stock object whose number is in the remaining bits. Any other index
        // past the table selects nothing.
        if (index & 0x80000000u)
            SelectObject(StockObject(index & 0x7FFFFFFFu));
        else if (index < objects_.size())
            SelectObject(objects_[index]);
        break;
    }
    case EMR_DELETEOBJECT: {
        const uint32_t index = r.U32(8);
        // The slot is reset to an empty object rather than removed, so the other indices keep
        // their places.
        if (index < objects_.size()) objects_[index] = TObject();
        break;
    }
    case EMR_CREATEPEN: {
        TObject o;
        o.Kind = TObjectKind::Pen;
        o.Pen = MetaFilePen(r.U32(12), MapWidth(r.I32(16)), r.Color(24));
        PutObject(r.U32(8), o);
        break;
    }
    case EMR_EXTCREATEPEN: {
        TObject o;
        o.Kind = TObjectKind::Pen;
        const uint32_t style = r.U32(28);
        // A pen whose type bits in 0x000F0000 are set is geometric, and only such a pen has its
        // width mapped; other pens get width 0. The width is capped at INT32_MAX so that it fits
        // in an int.
        const bool geometric = (style & 0x000F0000u) != 0;
        o.Pen =
            MetaFilePen(style, geometric ? MapWidth(int(std::min<uint32_t>(r.U32(32), INT32_MAX))) : 0, r.Color(40));
        if (r.U32(36) == 1) o.Pen.Style = TPenStyle::Clear; // a hollow brush draws nothing
        PutObject(r.U32(8), o);
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        TObject o;
        o.Kind = TObjectKind::Brush;
        o.Brush = MetaFileBrush(r.U32(12), r.Color(16), r.U32(20));
        PutObject(r.U32(8), o);
        break;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        TObject o;
        o.Kind = TObjectKind::Brush;
        const qint64 offBmi = r.U32(16), cbBmi = r.U32(20), offBits = r.U32(24), cbBits = r.U32(28);
        // A pattern brush becomes a solid brush of the pattern's mean colour. It is black when the
        // bitmap lies outside the record.
        if (r.Has(offBmi, cbBmi) && r.Has(offBits, cbBits))
            o.Brush.Color = MeanColor(DecodeDIB(r.Bytes(offBmi, cbBmi) + r.Bytes(offBits, cbBits)));
        else
            o.Brush.Color = Qt::black;
        PutObject(r.U32(8), o);
        break;
    }
    case EMR_CREATEPALETTE: {
        TObject o;
        // A palette only occupies its slot; Record draws nothing with it.
        o.Kind = TObjectKind::Palette;
        PutObject(r.U32(8), o);
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        TObject o;
        o.Kind = TObjectKind::Font;
        QString face;
        // The face name is up to 32 UTF-16 units from offset 40, ending at the first zero or at
        // the record's end.
        for (int i = 0; i < 32 && r.Has(40 + 2 * i, 2); ++i) {
            const uint16_t c = r.U16(40 + 2 * i);
            if (c == 0) break;
            face += QChar(c);
        }
        o.Font = MakeFont(r.I32(12), r.I32(16), r.I32(20), r.I32(28), r.U8(32) != 0, r.U8(33) != 0, r.U8(34) != 0,
                          r.U8(35), face);
        PutObject(r.U32(8), o);
        break;
    }
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        Text(r, type == EMR_EXTTEXTOUTW);
        break;
    case EMR_OFFSETCLIPRGN: {
        // In a turned picture, rectangle and region clips are skipped because their boxes are
        // axis-aligned. The path clip is already in device units and still applies.
        if (Angle() != 0) break;
        TRegion current;
        if (!canvas_.GetClipRegion(current)) break;
        // The shift is mapped as a length without the origin, and the moved region then replaces
        // the clip.
        const QPoint d = MapLength(r.I32(8), r.I32(12));
        current.Offset(d.x(), d.y());
        SelectClip(&current, 5);
        break;
    }
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT: {
        if (Angle() != 0) break;
        const TRegion box =
            TRegion::Rect(TRect::FromQRect(MappedBox(r.I32(8), r.I32(12), r.I32(16), r.I32(20)).adjusted(0, 0, 1, 1)));
        SelectClip(&box, type == EMR_EXCLUDECLIPRECT ? 4 : 1);
        break;
    }
    case EMR_EXTSELECTCLIPRGN: {
        if (Angle() != 0) break;
        const qint64 size = r.U32(8);
        const int mode = int(r.U32(12));
        // When the region data is shorter than a header, only mode 5 acts, and it removes the
        // clip.
        if (size < 32) {
            if (mode == 5) SelectClip(nullptr, 5);
            break;
        }
        const TRegion region = ReadRegion(r, 16, size);
        SelectClip(&region, mode);
        break;
    }
    case EMR_FILLRGN:
    case EMR_PAINTRGN: {
        if (Angle() != 0) break;
        const qint64 size = r.U32(24);
        // FillRgn keeps a brush index at 28, so its region starts at 32. PaintRgn's region starts
        // at 28 and uses the current brush.
        const TRegion region = ReadRegion(r, type == EMR_FILLRGN ? 32 : 28, size);
        if (type == EMR_FILLRGN) {
            const uint32_t index = r.U32(28);
            TObject brush = (index & 0x80000000u)     ? StockObject(index & 0x7FFFFFFFu)
                            : index < objects_.size() ? objects_[index]
                                                      : TObject();
            // A missing object, or one that is not a brush, fills nothing.
            if (brush.Kind != TObjectKind::Brush) break;
            const TBrush keep = canvas_.Brush();
            canvas_.SetBrush(brush.Brush);
            canvas_.FillRegion(region);
            canvas_.SetBrush(keep);
        } else {
            canvas_.FillRegion(region);
        }
        break;
    }
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
        Bitmap(type, r);
        break;
    default:
        // Header, comments, palettes, colour management and the rest draw nothing here.
        break;
    }
}

void TQDEMF::Draw(TCanvas& canvas, int centreX, int centreY, int width, int height, float angle) {
    // An empty picture draws nothing. Otherwise a player is created for this one call and then
    // discarded.
    if (data_.isEmpty()) return;
    TEmfPlayer(*this, canvas).Play(centreX, centreY, width, height, angle);
}
