/*
 * Writes placeable Windows metafiles. TWmfCanvas turns drawing calls into records appended to
 * records_; Close puts the window records in front, adds the end record and hands the result to
 * TWmfMetafile, whose FileData wraps it in the placeable and metafile headers. Before each shape,
 * SyncForShape brings the recording's clip, modes and selected pen, brush and font in line with
 * the canvas state, recording only what differs from rec_. Objects live in numbered slots
 * mirroring a player's object table. A clip is a SaveDC plus one clip rectangle, undone by a
 * RestoreDC that invalidates rec_ so the next shape reselects everything.
 */
#include "platform/TWmfCanvas.h"

#include "platform/AtomicFileWrite.h"
#include "platform/ColorRef.h"
#include "platform/PenStyleCodes.h"
#include "platform/Rounding.h"
#include "platform/Win1252.h"

#include <QFontMetrics>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

int16_t Clamp16(int v) {
    // Saturates instead of wrapping, e.g. 40000 becomes 32767 and -40000 becomes -32768.
    return int16_t(std::clamp(v, -32768, 32767));
}

void Put16(QByteArray& b, int v) {
    const uint16_t u = uint16_t(v); // the low 16 bits; callers clamp signed values first
    // Low byte first, as every value in the file.
    b.append(char(u & 0xFF));
    b.append(char(u >> 8));
}
void PutS16(QByteArray& b, int v) {
    Put16(b, Clamp16(v));
}
void Put32(QByteArray& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
void PutColor(QByteArray& b, const QColor& c) {
    Put32(b, ColorRefOf(c));
}

// The parameters of the object records.
QByteArray PenParams(const TPen& p) {
    QByteArray b;
    // A pen wider than one unit is recorded solid unless it is clear or inside-frame. The width
    // fills the first 16-bit field of the pen's width point, negatives raised to 0; the second
    // field is 0.
    Put16(b, PenStyleCode(p.Width > 1 && p.Style != TPenStyle::Clear && p.Style != TPenStyle::InsideFrame
                              ? TPenStyle::Solid
                              : p.Style));
    PutS16(b, std::max(0, p.Width));
    PutS16(b, 0);
    PutColor(b, p.Color);
    return b;
}

QByteArray BrushParams(const TBrush& br) {
    QByteArray b;
    // Style 0 is solid, 1 hollow, 2 hatched; the hatch index is the style's distance from
    // Horizontal, so the hatched brush styles must follow Horizontal in the enum.
    uint16_t style = 0, hatch = 0;
    switch (br.Style) {
    case TBrushStyle::Solid:
        style = 0;
        break;
    case TBrushStyle::Clear:
        style = 1;
        break;
    default:
        style = 2;
        hatch = uint16_t(int(br.Style) - int(TBrushStyle::Horizontal));
        break;
    }
    Put16(b, style);
    PutColor(b, br.Color);
    Put16(b, hatch);
    return b;
}

QByteArray FontParams(const TFont& f) {
    QByteArray b;
    PutS16(b, f.Height);
    PutS16(b, f.Width);
    // The escapement is written twice, as escapement and as orientation, so the glyphs turn with
    // the baseline.
    PutS16(b, f.Escapement);
    PutS16(b, f.Escapement);
    PutS16(b, f.Bold ? 700 : 400);
    b.append(char(f.Italic ? 1 : 0));
    b.append(char(f.Underline ? 1 : 0));
    b.append(char(f.StrikeOut ? 1 : 0));
    b.append(char(f.Charset));
    b.append(char(0)); // out precision
    b.append(char(0)); // clip precision
    b.append(char(0)); // quality
    b.append(char(0)); // pitch and family
    // At most 31 bytes padded with zeros to 32, so the face name always ends with at least one
    // zero byte.
    QByteArray face = ToWin1252(f.Name).left(31);
    face.append(QByteArray(32 - face.size(), '\0'));
    b.append(face);
    return b;
}

} // namespace

// --- metafile

void TWmfMetafile::SetSize(int width, int height) {
    // Clamped to the positive 16-bit range because the frame is written as signed 16-bit values.
    width_ = std::clamp(width, 0, 32767);
    height_ = std::clamp(height, 0, 32767);
}

void TWmfMetafile::SetRecords(QByteArray records, uint32_t maxRecordWords, uint16_t objects) {
    records_ = std::move(records);
    // Never below 3 words, the size of the end record.
    maxRecordWords_ = std::max<uint32_t>(3, maxRecordWords);
    objects_ = objects;
}

QByteArray TWmfMetafile::FileData() const {
    QByteArray body = records_;
    if (body.isEmpty()) {
        Put32(body, 3); // an empty metafile is just the end record
        Put16(body, 0);
    }
    QByteArray out;
    // Placeable header: key, handle, frame, units per inch, reserved, checksum of the ten words.
    Put32(out, 0x9AC6CDD7u);
    Put16(out, 0);
    PutS16(out, 0);
    PutS16(out, 0);
    PutS16(out, width_);
    PutS16(out, height_);
    Put16(out, inch_);
    Put32(out, 0);
    // XOR of the ten 16-bit words written so far: the key as two words, the handle, four frame
    // words, the units per inch and two reserved words.
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= qFromLittleEndian<uint16_t>(out.constData() + 2 * i);
    Put16(out, sum);
    // Metafile header (in memory, 9 words, version 3.0).
    Put16(out, 1);
    Put16(out, 9);
    Put16(out, 0x0300);
    // The file size in 16-bit words. The body always has an even byte count because RecordBytes
    // pads every record to whole words.
    Put32(out, uint32_t(9 + body.size() / 2));
    // The object count is the size of the slot table, i.e. the most slots in use at once.
    Put16(out, objects_);
    Put32(out, maxRecordWords_);
    Put16(out, 0);
    out.append(body);
    return out;
}

bool TWmfMetafile::SaveToFile(const QString& fileName) const {
    return WriteFileAtomic(fileName, FileData());
}

// --- recording canvas

namespace {
TDeviceCaps MetafileCaps(const TWmfMetafile* metafile) {
    TDeviceCaps caps;
    caps.Metafile = true;
    // The metafile's units per inch serve as the resolution, so text measured on this canvas
    // matches the frame; without a metafile, 96.
    caps.DpiX = caps.DpiY = metafile ? metafile->Inch() : 96;
    return caps;
}
} // namespace

TWmfCanvas::TWmfCanvas(TWmfMetafile* metafile) : TDeviceContextCanvas(MetafileCaps(metafile)), metafile_(metafile) {}

TWmfCanvas::~TWmfCanvas() {
    Close();
}

void TWmfCanvas::Close() {
    if (closed_) return;
    // Balances the SaveDC of an active clip before the end record.
    if (clipActive_) Record(META_RESTOREDC, {-1});
    // Set first, so the records built below cannot reach records_ through RecordBytes.
    closed_ = true;
    // The window maps the frame; it is known only now, after the size was set.
    QByteArray all;
    // Writes into all instead of records_, because the window records must come before everything
    // recorded so far.
    auto rec = [&all, this](uint16_t fn, std::initializer_list<int> params) {
        const uint32_t words = 3 + uint32_t(params.size());
        Put32(all, words);
        Put16(all, fn);
        for (int p : params)
            PutS16(all, p);
        maxRecordWords_ = std::max(maxRecordWords_, words);
    };
    const int w = metafile_ ? metafile_->Width() : 0, h = metafile_ ? metafile_->Height() : 0;
    rec(META_SETWINDOWORG, {0, 0});
    // Height before width, as every record here stores its parameters last first; at least 1 so an
    // unsized frame never gives a zero extent.
    rec(META_SETWINDOWEXT, {std::max(1, h), std::max(1, w)});
    all.append(records_);
    Put32(all, 3);
    Put16(all, META_EOF);
    if (metafile_) metafile_->SetRecords(all, maxRecordWords_, uint16_t(slots_.size()));
}

void TWmfCanvas::RecordBytes(uint16_t function, const QByteArray& params) {
    // After Close nothing more is recorded.
    if (closed_) return;
    QByteArray p = params;
    // Parameters are padded to whole words, e.g. 5 bytes become 6 and the record size is 3 + 3 = 6
    // words.
    if (p.size() % 2) p.append(char(0));
    const uint32_t words = 3 + uint32_t(p.size() / 2);
    Put32(records_, words);
    Put16(records_, function);
    records_.append(p);
    maxRecordWords_ = std::max(maxRecordWords_, words);
}

void TWmfCanvas::Record(uint16_t function, const std::vector<int16_t>& params) {
    QByteArray p;
    for (int16_t v : params)
        Put16(p, v);
    RecordBytes(function, p);
}

int TWmfCanvas::AllocSlot() {
    // The lowest free slot is reused; only when none is free does the table grow.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i]) {
            slots_[i] = true;
            return int(i);
        }
    slots_.push_back(true);
    return int(slots_.size() - 1);
}

void TWmfCanvas::ReplaceObject(int& slot, uint16_t createFunction, const QByteArray& params) {
    // A new object takes the lowest free slot, as a player fills its object table.
    RecordBytes(createFunction, params);
    const int fresh = AllocSlot();
    Record(META_SELECTOBJECT, {int16_t(fresh)});
    if (slot >= 0) {
        Record(META_DELETEOBJECT, {int16_t(slot)});
        slots_[size_t(slot)] = false;
    }
    slot = fresh;
}

void TWmfCanvas::SyncClip() {
    if (!clipDirty_) return;
    // Only the clip's bounding box is recorded, matching ClipsToRectangles.
    clipDirty_ = false;
    if (clipActive_) {
        Record(META_RESTOREDC, {-1});
        clipActive_ = false;
        // A restore brings back the objects and modes in force at the SaveDC, so rec_ no longer
        // describes the recording.
        rec_.valid = false; // the restore also brought back older objects and modes
    }
    if (const auto& clip = DC().clip) {
        Record(META_SAVEDC, {});
        const TRect c = clip->BoundingBox();
        Record(META_INTERSECTCLIPRECT, {Clamp16(c.Bottom), Clamp16(c.Right), Clamp16(c.Top), Clamp16(c.Left)});
        clipActive_ = true;
    }
}

// Selects the object as the recording has it, creating it anew when it changed since.
template <typename T>
void TWmfCanvas::SyncObject(int& slot, T& recorded, const T& wanted, uint16_t createFunction,
                            QByteArray (*params)(const T&)) {
    SyncClip();
    // A never-created object (slot -1) or a changed one is created anew; an unchanged one is only
    // reselected after rec_ was invalidated by a restore.
    if (slot < 0 || !(recorded == wanted)) {
        ReplaceObject(slot, createFunction, params(wanted));
        recorded = wanted;
    } else if (!rec_.valid) {
        Record(META_SELECTOBJECT, {int16_t(slot)});
    }
}

void TWmfCanvas::SyncModes() {
    SyncClip();
    auto color = [](const QColor& c) {
        QByteArray b;
        PutColor(b, c);
        return b;
    };
    // Each mode is recorded when it differs or when rec_ is invalid; afterwards all of them are
    // remembered together.
    if (!rec_.valid || rec_.bkMode != BkMode()) Record(META_SETBKMODE, {int16_t(BkMode()), 0});
    if (!rec_.valid || rec_.bkColor != BkColor()) RecordBytes(META_SETBKCOLOR, color(BkColor()));
    if (!rec_.valid || rec_.fillMode != PolyFillMode()) Record(META_SETPOLYFILLMODE, {int16_t(PolyFillMode()), 0});
    if (!rec_.valid || rec_.rop2 != Rop2()) Record(META_SETROP2, {int16_t(Rop2()), 0});
    if (!rec_.valid || rec_.textAlign != TextAlign()) Record(META_SETTEXTALIGN, {int16_t(TextAlign()), 0});
    if (!rec_.valid || rec_.textColor != Font().Color) RecordBytes(META_SETTEXTCOLOR, color(Font().Color));
    rec_.bkMode = BkMode();
    rec_.bkColor = BkColor();
    rec_.fillMode = PolyFillMode();
    rec_.rop2 = Rop2();
    rec_.textAlign = TextAlign();
    rec_.textColor = Font().Color;
}

// Everything a shape needs selected; the validity flag is set once all of it was re-recorded.
void TWmfCanvas::SyncForShape(bool text) {
    SyncClip();
    SyncModes();
    SyncObject(rec_.penSlot, rec_.pen, Pen(), META_CREATEPENINDIRECT, PenParams);
    SyncObject(rec_.brushSlot, rec_.brush, Brush(), META_CREATEBRUSHINDIRECT, BrushParams);
    // Shapes other than text leave a changed font unrecorded; they only reselect the existing font
    // slot after a restore, so the next text finds it selected.
    if (text)
        SyncObject(rec_.fontSlot, rec_.font, Font(), META_CREATEFONTINDIRECT, FontParams);
    else if (!rec_.valid && rec_.fontSlot >= 0)
        Record(META_SELECTOBJECT, {int16_t(rec_.fontSlot)});
    // Set last, because SyncObject and SyncModes test the old value to decide what to reselect.
    rec_.valid = true;
}

// --- shapes

void TWmfCanvas::DrawLine(QPoint from, QPoint to) {
    // Lines record their own start point, so a move alone records nothing.
    SyncForShape(false);
    // y before x, as records store their parameters.
    Record(META_MOVETO, {Clamp16(from.y()), Clamp16(from.x())});
    Record(META_LINETO, {Clamp16(to.y()), Clamp16(to.x())});
}

void TWmfCanvas::RecordPolygon(uint16_t function, const QPoint* points, int count) {
    QByteArray b;
    // At most 16000 points; later points are left out of the record.
    const int n = std::min(count, 16000);
    PutS16(b, n);
    for (int i = 0; i < n; ++i) {
        PutS16(b, points[i].x());
        PutS16(b, points[i].y());
    }
    RecordBytes(function, b);
}

void TWmfCanvas::DrawPolyline(const QPoint* points, int count) {
    SyncForShape(false);
    RecordPolygon(META_POLYLINE, points, count);
}

void TWmfCanvas::DrawPolyPolygon(const QPoint* points, const int* counts, int polygons) {
    // Nothing at all is recorded for zero polygons.
    if (polygons <= 0) return;
    SyncForShape(false);
    if (polygons == 1) {
        RecordPolygon(META_POLYGON, points, counts[0]);
        return;
    }
    QByteArray b;
    int total = 0;
    // At most 4000 polygons; the points written are the sum of the kept counts, and a negative
    // count leaves the shape unrecorded.
    const int n = std::min(polygons, 4000);
    PutS16(b, n);
    for (int k = 0; k < n; ++k) {
        if (counts[k] < 0) return;
        PutS16(b, counts[k]);
        total += counts[k];
    }
    for (int i = 0; i < total; ++i) {
        PutS16(b, points[i].x());
        PutS16(b, points[i].y());
    }
    RecordBytes(META_POLYPOLYGON, b);
}

// Paths are recorded flattened: filled as polygons, stroked as polylines.
void TWmfCanvas::DrawPath(const QPainterPath& path, bool fill, bool stroke) {
    // Subpaths of fewer than two points are dropped; coordinates are rounded half to even, e.g.
    // 2.5 to 2 and 3.5 to 4.
    const QList<QPolygonF> polys = path.toSubpathPolygons();
    std::vector<QPoint> pts;
    std::vector<int> counts;
    for (const QPolygonF& poly : polys) {
        if (poly.size() < 2) continue;
        for (const QPointF& p : poly)
            pts.push_back(QPoint(RoundHalfEven(p.x()), RoundHalfEven(p.y())));
        counts.push_back(int(poly.size()));
    }
    if (counts.empty()) return;
    if (fill) {
        const TPen keep = Pen();
        // Without a stroke the pen is swapped for a clear one so the polygon gets no outline; once
        // restored, the next shape's sync records the real pen again because it differs from
        // rec_.pen.
        if (!stroke) SetPen(TPen{keep.Color, keep.Width, TPenStyle::Clear});
        SyncForShape(false);
        if (counts.size() == 1)
            RecordPolygon(META_POLYGON, pts.data(), counts[0]);
        else
            DrawPolyPolygon(pts.data(), counts.data(), int(counts.size()));
        SetPen(keep);
        return;
    }
    SyncForShape(false);
    // Stroke only: each subpath becomes its own polyline, walked with the running offset at.
    int at = 0;
    for (int n : counts) {
        RecordPolygon(META_POLYLINE, pts.data() + at, n);
        at += n;
    }
}

void TWmfCanvas::RecordBox(uint16_t function, int left, int top, int right, int bottom,
                           const std::vector<int16_t>& extra) {
    std::vector<int16_t> params = extra;
    // The box follows the extra parameters as bottom, right, top, left.
    params.insert(params.end(), {Clamp16(bottom), Clamp16(right), Clamp16(top), Clamp16(left)});
    Record(function, params);
}

void TWmfCanvas::DrawBox(BoxKind kind, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    SyncForShape(false);
    switch (kind) {
    case BoxKind::Rectangle:
        RecordBox(META_RECTANGLE, left, top, right, bottom, {});
        break;
    case BoxKind::Ellipse:
        RecordBox(META_ELLIPSE, left, top, right, bottom, {});
        break;
    case BoxKind::RoundRect:
        // RoundRect adds corner height, then corner width, in front of the box.
        RecordBox(META_ROUNDRECT, left, top, right, bottom, {Clamp16(cornerHeight), Clamp16(cornerWidth)});
        break;
    }
}

void TWmfCanvas::DrawArc(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    SyncForShape(false);
    const uint16_t function = kind == ArcKind::Pie ? META_PIE : kind == ArcKind::Chord ? META_CHORD : META_ARC;
    // The arc's end point, then its start point, each y before x, in front of the box.
    RecordBox(function, left, top, right, bottom, {Clamp16(y2), Clamp16(x2), Clamp16(y1), Clamp16(x1)});
}

void TWmfCanvas::FillRect(const TRect& rect) {
    const TRect r = rect.Normalized();
    // An empty rectangle or a clear brush records nothing.
    if (r.IsEmpty() || Brush().Style == TBrushStyle::Clear) return;
    // A rectangle without pen covers one unit less on the right and bottom.
    const TPen keep = Pen();
    SetPen(TPen{keep.Color, keep.Width, TPenStyle::Clear});
    SyncForShape(false);
    // Grown by one on the right and bottom so the pen-less rectangle fills as far as the rectangle
    // drawn with a pen would, e.g. Left 0, Right 9 is recorded as 0..10.
    RecordBox(META_RECTANGLE, r.Left, r.Top, r.Right + 1, r.Bottom + 1, {});
    SetPen(keep);
}

void TWmfCanvas::FillRegion(const TRegion& region) {
    if (region.IsEmpty() || Brush().Style == TBrushStyle::Clear) return;
    // A region is filled as its path, without an outline.
    DrawPath(region.Path(), true, false);
}

// --- text

void TWmfCanvas::DrawText(int x, int y, const QString& text, const TRect* clip, const int* advances) {
    SyncForShape(true);
    // Capped at 8000 Win1252 bytes.
    const QByteArray bytes = ToWin1252(text).left(8000);
    QByteArray b;
    PutS16(b, y);
    PutS16(b, x);
    PutS16(b, int(bytes.size()));
    // The clip rectangle follows the options word only when clipping is asked for.
    Put16(b, clip ? 0x0004 : 0); // ETO_CLIPPED
    if (clip) {
        const TRect c = clip->Normalized();
        PutS16(b, c.Left);
        PutS16(b, c.Top);
        PutS16(b, c.Right);
        PutS16(b, c.Bottom);
    }
    b.append(bytes);
    // The string is padded to a whole word before the advances, which are 16-bit values.
    if (b.size() % 2) b.append(char(0));
    // Advances are written one per byte only while the bytes do not outnumber the characters, so
    // indexing advances by byte never runs past the text.
    if (advances && bytes.size() <= text.size())
        for (int i = 0; i < bytes.size(); ++i)
            PutS16(b, advances[i]);
    RecordBytes(META_EXTTEXTOUT, b);
}

// --- clipping and the state stack: kept by the canvas, so the recording only ever sees plain
// selections and one clip rectangle

QSize TWmfCanvas::DeviceSize() const {
    return metafile_ ? QSize(metafile_->Width(), metafile_->Height()) : QSize();
}

void TWmfCanvas::Restored(const State& replaced) {
    const auto box = [](const State& s) { return s.clip ? s.clip->BoundingBox() : TRect(); };
    // The clip is re-recorded only when its presence or bounding box changed, since only the box
    // is ever recorded.
    if (replaced.clip.has_value() != DC().clip.has_value() || !(box(replaced) == box(DC()))) clipDirty_ = true;
}

// --- pictures

void TWmfCanvas::StretchImage(const TRect& dest, const QImage& image, const TRect& source) {
    if (image.isNull() || dest.Width() == 0 || dest.Height() == 0) return;
    // An empty source means the whole image; any other source is cut to the image.
    const QRect src = source.IsEmpty() ? image.rect() : source.ToQRect().intersected(image.rect());
    if (src.isEmpty()) return;
    const QImage part = image.copy(src).convertToFormat(QImage::Format_RGB888);
    const int w = part.width(), h = part.height();
    // DIB rows are padded to 4 bytes, e.g. width 5 gives 15 bytes and a stride of 16.
    const int stride = (w * 3 + 3) & ~3;
    // Keep each record within what a 32-bit size can say.
    if (int64_t(stride) * h > 256LL * 1024 * 1024) return;
    SyncForShape(false);
    QByteArray b;
    // SRCCOPY unless the copy mode names one of the three other raster operations.
    uint32_t rop = 0x00CC0020; // SRCCOPY
    if (CopyMode() == TCopyMode::SrcAnd) rop = 0x008800C6;
    if (CopyMode() == TCopyMode::SrcPaint) rop = 0x00EE0086;
    if (CopyMode() == TCopyMode::SrcInvert) rop = 0x00660046;
    Put32(b, rop);
    Put16(b, 0); // DIB_RGB_COLORS
    // Source height and width, source y and x, then destination height, width, top and left.
    PutS16(b, h);
    PutS16(b, w);
    PutS16(b, 0);
    PutS16(b, 0);
    PutS16(b, dest.Height());
    PutS16(b, dest.Width());
    PutS16(b, dest.Top);
    PutS16(b, dest.Left);
    // BITMAPINFOHEADER, 24 bits, rows bottom-up in blue-green-red order.
    Put32(b, 40);
    Put32(b, uint32_t(w));
    Put32(b, uint32_t(h));
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, uint32_t(stride * h));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    // One buffer serves every row; only the first 3 * w bytes are overwritten, so the padding
    // stays zero.
    QByteArray row(stride, '\0');
    // Rows go bottom-up, and red and blue swap places because RGB888 stores red first.
    for (int yy = h - 1; yy >= 0; --yy) {
        const uchar* s = part.constScanLine(yy);
        for (int xx = 0; xx < w; ++xx) {
            row[3 * xx] = char(s[3 * xx + 2]);
            row[3 * xx + 1] = char(s[3 * xx + 1]);
            row[3 * xx + 2] = char(s[3 * xx]);
        }
        b.append(row);
    }
    RecordBytes(META_STRETCHDIB, b);
}
