/*
 * Plays a placeable Windows metafile onto a canvas. Play checks the data size and sets up the
 * player's mapping so that the picture's window lands on its bounding box. It then sizes the
 * object table from the header and walks the records one by one through Record. Record changes
 * mapping state, drawing modes or the object table, or draws through the shared player helpers,
 * mapping each coordinate with MapPoint. AddObject places objects in the first free slot, so the
 * index a later select or delete record names depends on the order of creations and deletions. A
 * malformed record throws TBadRecord, which ends playback and keeps what was drawn.
 */
#include "render/TMetaFilePlayer.h"

#include "platform/MetaFileRecords.h"
#include "platform/PenStyleCodes.h"
#include "platform/Rounding.h"
#include "platform/Win1252.h"

#include <algorithm>

namespace {

// The placeable header comes before the standard header, and all offsets are taken after it.
constexpr int kPlaceableSize = 22;
// The smallest standard header, in bytes.
constexpr int kHeaderSize = 18;

} // namespace

// Shared with the enhanced player: a brush from a logical brush's style, colour and hatch.
TBrush MetaFileBrush(unsigned style, const QColor& color, unsigned hatch) {
    TBrush b;
    b.Color = color;
    // Style 1 gives a clear brush, 2 a hatched one, and any other style a solid one.
    if (style == 1) {
        b.Style = TBrushStyle::Clear;
    } else if (style == 2) {
        static constexpr TBrushStyle hatches[6] = {TBrushStyle::Horizontal, TBrushStyle::Vertical,
                                                   TBrushStyle::FDiagonal,  TBrushStyle::BDiagonal,
                                                   TBrushStyle::Cross,      TBrushStyle::DiagCross};
        // A hatch index past the table's six entries falls back to solid.
        b.Style = hatch < 6 ? hatches[hatch] : TBrushStyle::Solid;
    } else {
        b.Style = TBrushStyle::Solid;
    }
    return b;
}

TPen MetaFilePen(unsigned style, int width, const QColor& color) {
    TPen p;
    // Only the low four bits choose the line style; higher style bits are dropped.
    p.Style = PenStyleFromCode(int32_t(style & 0x0F));
    p.Width = width;
    p.Color = color;
    return p;
}

void TWmfPlayer::Play(int centreX, int centreY, int width, int height, float angle) {
    const QByteArray& data = wmf_.data_;
    // Data too short for both headers draws nothing, and Start is never called.
    if (data.size() < kPlaceableSize + kHeaderSize) return;
    const TRect bounds = wmf_.Bounds();
    Start(centreX, centreY, width, height, angle, bounds);
    // Units per inch over 25.4 gives units per millimetre; for example, 1440 per inch gives about
    // 56.7.
    SetUnitsPerMm(wmf_.UnitsPerInch() / 25.4, wmf_.UnitsPerInch() / 25.4);
    // The window the picture sets maps onto its bounding box.
    State().ViewportOrg = QPoint(bounds.Left, bounds.Top);
    State().ViewportExt = QPoint(bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    // Recalc runs after the viewport change, so the mapping is current before any record is
    // played.
    Recalc();

    const TRecordReader all(data.constData() + kPlaceableSize, data.size() - kPlaceableSize);
    // Takes the header's object count plus 10 spare slots, capped at kMaxObjects; for example, 20
    // objects give 30 empty slots.
    objects_.assign(std::min<int>(all.U16(10) + 10, kMaxObjects), TObject());
    BeginPlayback();
    try {
        // The header gives its own size in words; records follow it.
        qint64 offset = std::max<qint64>(kHeaderSize, qint64(all.U16(2)) * 2);
        // Reads at most kMaxRecords records, and each needs room for its 6-byte size and function
        // prefix.
        for (int n = 0; n < kMaxRecords && offset + 6 <= all.Size(); ++n) {
            // Record sizes are in words too. A size under 6 bytes or one running past the data
            // ends playback, which also stops a zero size from looping forever.
            const qint64 size = qint64(all.U32(offset)) * 2;
            if (size < 6 || size > all.Size() - offset) break;
            const uint16_t function = all.U16(offset + 4);
            if (function == META_EOF) break;
            // A record's parameters start after its 6-byte prefix.
            Record(function, TRecordReader(all.Data() + offset + 6, size - 6));
            offset += size;
        }
    } catch (const TBadRecord&) {
        // What was drawn so far stays.
    }
    // EndPlayback runs whether the records ran out or a record threw, and the object table is
    // freed afterwards.
    EndPlayback();
    objects_.clear();
}

std::vector<QPoint> TWmfPlayer::ReadPoints(const TRecordReader& r, qint64 offset, int count) const {
    // The count is checked against the record first, so a negative or oversized count throws
    // rather than reading past the end. Each point is two 16-bit values, x first.
    if (count < 0 || !r.Has(offset, qint64(count) * 4)) throw TBadRecord();
    std::vector<QPoint> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.push_back(MapPoint(r.I16(offset + 4 * i), r.I16(offset + 4 * i + 2)));
    return points;
}

void TWmfPlayer::AddObject(const TObject& object) {
    // Reuses the lowest empty slot first and appends only when no slot is empty. Once kMaxObjects
    // is reached, the new object is dropped.
    const auto empty =
        std::find_if(objects_.begin(), objects_.end(), [](const TObject& o) { return o.Kind == TObjectKind::Empty; });
    if (empty != objects_.end())
        *empty = object;
    else if (int(objects_.size()) < kMaxObjects)
        objects_.push_back(object);
}

TBrush MetaFileBrush(unsigned style, const QColor& color, unsigned hatch);
TPen MetaFilePen(unsigned style, int width, const QColor& color);

void TWmfPlayer::Record(uint16_t function, const TRecordReader& r) {
    auto& s = State();
    switch (function) {
    case META_SAVEDC:
        SaveDC();
        break;
    case META_RESTOREDC:
        RestoreDC(r.Size() >= 2 ? r.I16(0) : -1);
        break;
    case META_SETBKMODE:
        // Mode 2 is opaque and any other value transparent.
        canvas_.SetBkMode(r.U16(0) == 2 ? TBkMode::Opaque : TBkMode::Transparent);
        break;
    case META_SETROP2:
        canvas_.SetRop2(Rop2FromRecord(r.U16(0)));
        break;
    case META_SETPOLYFILLMODE:
        // Mode 2 is winding and any other value alternate.
        canvas_.SetPolyFillMode(r.U16(0) == 2 ? TPolyFillMode::Winding : TPolyFillMode::Alternate);
        break;
    case META_SETTEXTALIGN:
        // Only the horizontal and vertical alignment bits are kept.
        canvas_.SetTextAlign(r.U16(0) & (TA_HORIZONTAL_MASK | TA_VERTICAL_MASK));
        break;
    case META_SETBKCOLOR:
        canvas_.SetBkColor(r.Color(0));
        break;
    case META_SETTEXTCOLOR:
        SetTextColor(r.Color(0));
        break;
    case META_SETMAPMODE:
        s.MapMode = r.U16(0);
        Recalc();
        break;
    case META_SETWINDOWORG:
        // Parameters are stored y first, so I16(2) is x and I16(0) is y.
        s.WindowOrg = QPoint(r.I16(2), r.I16(0));
        Recalc();
        break;
    case META_SETWINDOWEXT:
        // A zero extent is ignored and the previous one kept, so the mapping never gets a zero
        // extent; Recalc still runs.
        if (r.I16(0) != 0 && r.I16(2) != 0) s.WindowExt = QPoint(r.I16(2), r.I16(0));
        Recalc();
        break;
    case META_SETVIEWPORTORG:
        s.ViewportOrg = QPoint(r.I16(2), r.I16(0));
        Recalc();
        break;
    case META_SETVIEWPORTEXT:
        if (r.I16(0) != 0 && r.I16(2) != 0) s.ViewportExt = QPoint(r.I16(2), r.I16(0));
        Recalc();
        break;
    case META_OFFSETWINDOWORG:
        s.WindowOrg += QPoint(r.I16(2), r.I16(0));
        Recalc();
        break;
    case META_OFFSETVIEWPORTORG:
        s.ViewportOrg += QPoint(r.I16(2), r.I16(0));
        Recalc();
        break;
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT: {
        const int yDen = r.I16(0), yNum = r.I16(2), xDen = r.I16(4), xNum = r.I16(6);
        // A zero denominator skips the record without calling Recalc.
        if (xDen == 0 || yDen == 0) break;
        QPoint& ext = function == META_SCALEWINDOWEXT ? s.WindowExt : s.ViewportExt;
        // For example, an extent of 1000 scaled by 1/2 gives 500. Integer division truncates, and
        // a result of 0 leaves the old extent in place.
        const QPoint scaled(ext.x() * xNum / xDen, ext.y() * yNum / yDen);
        if (scaled.x() != 0 && scaled.y() != 0) ext = scaled;
        Recalc();
        break;
    }
    case META_MOVETO: {
        const QPoint p = MapPoint(r.I16(2), r.I16(0));
        canvas_.MoveTo(p.x(), p.y());
        break;
    }
    case META_LINETO: {
        const QPoint p = MapPoint(r.I16(2), r.I16(0));
        canvas_.LineTo(p.x(), p.y());
        break;
    }
    case META_POLYGON:
        // The point count is at word 0, and the points start at byte 2.
        Polygon(ReadPoints(r, 2, r.I16(0)));
        break;
    case META_POLYLINE:
        Polyline(ReadPoints(r, 2, r.I16(0)));
        break;
    case META_POLYPOLYGON: {
        const int polygons = r.U16(0);
        // The counts table must fit, and the total point count must fit the rest of the record,
        // before any point is read.
        if (!r.Has(2, qint64(polygons) * 2)) throw TBadRecord();
        std::vector<int> counts(polygons);
        qint64 total = 0;
        for (int i = 0; i < polygons; ++i)
            total += counts[i] = r.U16(2 + 2 * i);
        if (total > (r.Size() - 2 - 2 * polygons) / 4) throw TBadRecord();
        const std::vector<QPoint> points = ReadPoints(r, 2 + 2 * qint64(polygons), int(total));
        // Zero polygons draw nothing.
        if (polygons > 0) canvas_.PolyPolygon(points.data(), counts.data(), polygons);
        break;
    }
    case META_RECTANGLE:
        // The corners are stored in reverse: bottom, right, top, left.
        Rectangle(r.I16(6), r.I16(4), r.I16(2), r.I16(0));
        break;
    case META_ELLIPSE: {
        // The ellipse is passed as a centre and size taken from its box; for example, left 0 and
        // right 100 give centre 50 and width 100.
        const double b = r.I16(0), ri = r.I16(2), t = r.I16(4), l = r.I16(6);
        Ellipse((l + ri) / 2, (t + b) / 2, ri - l, b - t);
        break;
    }
    case META_ROUNDRECT:
        RoundRect(r.I16(10), r.I16(8), r.I16(6), r.I16(4), r.I16(2), r.I16(0));
        break;
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
        // Parameters run in reverse: the end point, the start point, then the box, each with y
        // before x.
        const int y2 = r.I16(0), x2 = r.I16(2), y1 = r.I16(4), x1 = r.I16(6);
        const int b = r.I16(8), ri = r.I16(10), t = r.I16(12), l = r.I16(14);
        const TArcKind kind = function == META_ARC   ? TArcKind::Arc
                              : function == META_PIE ? TArcKind::Pie
                                                     : TArcKind::Chord;
        ArcShape(kind, (double(l) + ri) / 2, (double(t) + b) / 2, double(ri) - l, double(b) - t, l, t, ri, b, x1, y1,
                 x2, y2);
        break;
    }
    case META_TEXTOUT: {
        const int len = r.I16(0);
        if (len <= 0) break;
        // Strings are padded to an even byte count; for example, 5 bytes take 6, so the position
        // follows at byte 2 + 6.
        const qint64 padded = (qint64(len) + 1) & ~qint64(1);
        const QString text = FromWin1252(r.Bytes(2, len));
        const QPoint p = MapPoint(r.I16(2 + padded + 2), r.I16(2 + padded));
        canvas_.TextOut(p.x(), p.y(), text);
        break;
    }
    case META_EXTTEXTOUT: {
        const int y = r.I16(0), x = r.I16(2), len = r.I16(4);
        const unsigned options = r.U16(6);
        if (len <= 0) break;
        // When either of these option bits is set, an 8-byte rectangle comes before the text.
        qint64 offset = 8 + ((options & 0x0006) ? 8 : 0); // the clip or opaque rectangle
        const QString text = FromWin1252(r.Bytes(offset, len));
        offset += (qint64(len) + 1) & ~qint64(1);
        std::vector<int> advances;
        // Advances are used only when all of them fit and the decoded text has one character per
        // byte.
        if (r.Has(offset, qint64(len) * 2) && text.size() == len) {
            // Each running sum is mapped, so that rounding does not add up along the line.
            advances.resize(len);
            qint64 sum = 0;
            int previous = 0;
            for (int i = 0; i < len; ++i) {
                sum += r.I16(offset + 2 * i);
                const int mapped = MapLength(double(sum), 0).x();
                advances[i] = mapped - previous;
                previous = mapped;
            }
        }
        // The rectangle is filled only when option bit 0x0002 is set and the picture is not
        // rotated.
        if ((options & 0x0002) && Angle() == 0) {
            const QPoint a = MapPoint(r.I16(8), r.I16(10)), b = MapPoint(r.I16(12), r.I16(14));
            FillOpaque(TRect(a.x(), a.y(), b.x(), b.y()).Normalized());
        }
        const QPoint p = MapPoint(x, y);
        canvas_.ExtTextOut(p.x(), p.y(), text, nullptr, advances.empty() ? nullptr : advances.data());
        break;
    }
    case META_SELECTOBJECT: {
        const unsigned index = r.U16(0);
        // An index outside the table is ignored.
        if (index < objects_.size()) SelectObject(objects_[index]);
        break;
    }
    case META_DELETEOBJECT: {
        const unsigned index = r.U16(0);
        // Deleting empties the slot so that AddObject can reuse it.
        if (index < objects_.size()) objects_[index] = TObject();
        break;
    }
    case META_CREATEPENINDIRECT: {
        TObject o;
        o.Kind = TObjectKind::Pen;
        // The pen width at I16(2) is mapped to device units, and the colour is read from byte 6.
        o.Pen = MetaFilePen(r.U16(0), MapWidth(r.I16(2)), r.Color(6));
        AddObject(o);
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        TObject o;
        o.Kind = TObjectKind::Brush;
        o.Brush = MetaFileBrush(r.U16(0), r.Color(2), r.U16(6));
        AddObject(o);
        break;
    }
    case META_CREATEBRUSH: {
        TObject o;
        o.Kind = TObjectKind::Brush;
        // The colour is read only if present, otherwise black; the brush is always solid.
        o.Brush = MetaFileBrush(0, r.Has(2, 4) ? r.Color(2) : QColor(Qt::black), 0);
        AddObject(o);
        break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        TObject o;
        o.Kind = TObjectKind::Brush;
        // A pattern brush is stood in for by the mean colour of its bitmap, and its style is left
        // at TBrush's default.
        o.Brush.Color = MeanColor(DecodeDIB(r.Bytes(4, r.Size() - 4)));
        AddObject(o);
        break;
    }
    case META_CREATEFONTINDIRECT: {
        TObject o;
        o.Kind = TObjectKind::Font;
        QByteArray face = r.Size() > 18 ? r.Bytes(18, std::min<qint64>(32, r.Size() - 18)) : QByteArray();
        // The face name is at most 32 bytes and is cut at the first NUL.
        face.truncate(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0'));
        o.Font = MakeFont(r.I16(0), r.I16(2), r.I16(4), r.I16(8), r.U8(10) != 0, r.U8(11) != 0, r.U8(12) != 0, r.U8(13),
                          FromWin1252(face));
        AddObject(o);
        break;
    }
    case META_CREATEPALETTE: {
        // A palette also takes a slot, so later object indices match.
        TObject o;
        o.Kind = TObjectKind::Palette;
        AddObject(o);
        break;
    }
    case META_CREATEREGION:
    case META_CREATEBITMAP:
    case META_CREATEBITMAPINDIRECT: {
        TObject o;
        o.Kind = TObjectKind::Region; // holds its slot, so that later indices stay right
        AddObject(o);
        break;
    }
    default:
        // Palettes, bitmap transfers, pixels, clipping, escapes and the rest draw nothing here.
        break;
    }
}

void TQDWMF::Draw(TCanvas& canvas, int centreX, int centreY, int width, int height, float angle) {
    // Empty data draws nothing; otherwise a temporary player plays the picture once.
    if (data_.isEmpty()) return;
    TWmfPlayer(*this, canvas).Play(centreX, centreY, width, height, angle);
}
