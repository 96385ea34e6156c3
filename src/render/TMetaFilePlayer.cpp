/*
 * Plays the records of a picture onto a canvas and maps each shape through the picture's mapping
 * and turn angle. TRecordReader gives bounds-checked little-endian access to record bytes. Start
 * sets the target box and angle before playback. BeginPlayback and EndPlayback bracket the records
 * with one canvas save and restore. In between, SaveDC and RestoreDC keep a stack of mapping
 * state, text colour and font that moves in step with the canvas's own saves. Shapes are built as
 * mapped point lists, so they turn with the picture.
 */
#include "render/TMetaFilePlayer.h"

#include "platform/DIBImaging.h"
#include "platform/ImagingError.h"
#include "platform/Rounding.h"
#include "platform/TPackedDIB.h"

#include <QTransform>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

// --- TRecordReader

uint8_t TRecordReader::U8(qint64 offset) const {
    // Each read is checked by Check before data_ is touched. Multi-byte values are copied out with
    // memcpy, which works at any alignment, and converted from little endian.
    Check(offset, 1);
    return uint8_t(data_[offset]);
}

uint16_t TRecordReader::U16(qint64 offset) const {
    Check(offset, 2);
    uint16_t v;
    std::memcpy(&v, data_ + offset, 2);
    return qFromLittleEndian(v);
}

uint32_t TRecordReader::U32(qint64 offset) const {
    Check(offset, 4);
    uint32_t v;
    std::memcpy(&v, data_ + offset, 4);
    return qFromLittleEndian(v);
}

float TRecordReader::F32(qint64 offset) const {
    const uint32_t bits = U32(offset);
    float f;
    std::memcpy(&f, &bits, 4);
    // Infinities and NaNs read as 0.
    return std::isfinite(f) ? f : 0.0f;
}

QByteArray TRecordReader::Bytes(qint64 offset, qint64 bytes) const {
    Check(offset, bytes);
    return QByteArray(data_ + offset, bytes);
}

// --- TMetaFilePlayer

TMetaFilePlayer::TMetaFilePlayer(TCustomQDMetaFile& picture, TCanvas& canvas) : picture_(picture), canvas_(canvas) {}

void TMetaFilePlayer::Start(int centreX, int centreY, int width, int height, float angle, const TRect& frame) {
    picture_.Reset();
    picture_.angle_ = std::isfinite(angle) ? angle : 0.0f;
    // Halving by integer division can lose a unit: a width of 101 gives a box 100 wide.
    picture_.destination_ = TRect(centreX - width / 2, centreY - height / 2, centreX + width / 2, centreY + height / 2);
    picture_.frame_ = frame;
    // Recalc must come after the fields are set, since it derives the mapping from them.
    picture_.Recalc();
}

void TMetaFilePlayer::BeginPlayback() {
    // This save is undone by the final RestoreDC in EndPlayback; the text colour is taken from the
    // canvas font as playback starts.
    hadClip_ = canvas_.GetClipRegion(initialClip_);
    canvas_.SaveDC();
    font_ = canvas_.Font();
    textColor_ = font_.Color;
}

void TMetaFilePlayer::EndPlayback() {
    // Pops every level that SaveDC pushed, then the one from BeginPlayback, so the canvas ends as
    // it was before playback.
    if (inPath_) canvas_.AbortPath();
    inPath_ = false;
    while (!saved_.empty()) {
        canvas_.RestoreDC();
        saved_.pop_back();
    }
    canvas_.RestoreDC();
}

QPoint TMetaFilePlayer::MapPointUnturned(double x, double y) const {
    const QPointF p = picture_.pointMatrixNoRotation_.Map(x, y);
    return {ToDeviceUnits(p.x()), ToDeviceUnits(p.y())};
}

int TMetaFilePlayer::MapWidth(int width) const {
    const QPoint w = MapLength(width, width);
    // The mean of the two mapped extents: a width that maps to (10, -6) gives 8.
    return int((std::abs(qint64(w.x())) + std::abs(qint64(w.y()))) / 2);
}

void TMetaFilePlayer::SelectObject(const TObject& object) {
    switch (object.Kind) {
    case TObjectKind::Pen:
        canvas_.SetPen(object.Pen);
        break;
    case TObjectKind::Brush:
        canvas_.SetBrush(object.Brush);
        break;
    case TObjectKind::Font: {
        // The recorded font is kept, but it is drawn with the current text colour, which is set by
        // its own record.
        font_ = object.Font;
        TFont f = font_;
        f.Color = textColor_;
        canvas_.SetFont(f);
        break;
    }
    default:
        break;
    }
}

void TMetaFilePlayer::SetTextColor(const QColor& color) {
    textColor_ = color;
    TFont f = font_;
    f.Color = color;
    canvas_.SetFont(f);
}

void TMetaFilePlayer::SaveDC() {
    // The stack depth is bounded; a picture asking for more levels is rejected as a bad record.
    if (int(saved_.size()) >= kMaxSaveDepth) throw TBadRecord();
    saved_.push_back({picture_.state_, textColor_, font_});
    canvas_.SaveDC();
}

void TMetaFilePlayer::RestoreDC(int index) {
    const int depth = int(saved_.size());
    int levels = 0;
    // With depth 3, index -1 pops 1 level, index 1 pops all 3 and index 2 pops 2; index 0, an
    // index below -3 or an index above 3 does nothing.
    if (index < 0)
        levels = index < -depth ? 0 : -index;
    else if (index > 0 && index <= depth)
        levels = depth - index + 1;
    if (levels == 0) return;
    for (int i = 0; i < levels; ++i) {
        canvas_.RestoreDC();
        // The state restored is that of the deepest level popped.
        if (i == levels - 1) {
            picture_.state_ = saved_.back().Mapping;
            textColor_ = saved_.back().TextColor;
            font_ = saved_.back().Font;
        }
        saved_.pop_back();
    }
    Recalc();
}

QPoint TMetaFilePlayer::Turn(const QPoint& centre, double dx, double dy) const {
    // An angle of 0 skips the trigonometry.
    if (Angle() == 0) return {ToDeviceUnits(centre.x() + dx), ToDeviceUnits(centre.y() + dy)};
    const double a = Angle() * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {ToDeviceUnits(centre.x() + dx * c - dy * s), ToDeviceUnits(centre.y() + dx * s + dy * c)};
}

void TMetaFilePlayer::Polygon(const std::vector<QPoint>& mapped) {
    // Fewer than two points draw nothing.
    if (mapped.size() < 2) return;
    canvas_.Polygon(mapped.data(), int(mapped.size()));
}

void TMetaFilePlayer::Polyline(const std::vector<QPoint>& mapped) {
    if (mapped.size() < 2) return;
    canvas_.Polyline(mapped.data(), int(mapped.size()));
}

void TMetaFilePlayer::Rectangle(int left, int top, int right, int bottom) {
    // Each corner is mapped on its own, so the box turns with the picture.
    const std::vector<QPoint> p{MapPoint(left, top), MapPoint(right, top), MapPoint(right, bottom),
                                MapPoint(left, bottom)};
    Polygon(p);
}

void TMetaFilePlayer::Ellipse(double cx, double cy, double w, double h) {
    const QPoint c = MapPoint(cx, cy);
    const QPoint size = MapLength(w, h);
    const double hw = std::abs(double(size.x())) / 2, hh = std::abs(double(size.y())) / 2;
    // The 13 points are a start point plus three per quarter, which makes four cubic Bézier
    // segments.
    const double k = 0.2761423749154 * 2; // control distance of a quarter ellipse per half axis
    const double kx = hw * k, ky = hh * k;
    const double pts[13][2] = {{-hw, 0}, {-hw, -ky}, {-kx, -hh}, {0, -hh},  {kx, -hh}, {hw, -ky}, {hw, 0},
                               {hw, ky}, {kx, hh},   {0, hh},    {-kx, hh}, {-hw, ky}, {-hw, 0}};
    QPoint p[13];
    // Each point is turned on its own so the ellipse turns with the picture.
    for (int i = 0; i < 13; ++i)
        p[i] = Turn(c, pts[i][0], pts[i][1]);
    // Inside a path that the picture opened, the curve only joins that path, to be filled when the
    // path is.
    if (inPath_) {
        canvas_.PolyBezier(p, 13);
        return;
    }
    canvas_.BeginPath();
    canvas_.PolyBezier(p, 13);
    canvas_.CloseFigure();
    canvas_.EndPath();
    canvas_.StrokeAndFillPath();
}

namespace {

// Points of the elliptic arc about the origin with half axes (a, b) from parameter t0 to t1
// (radians, y downward), the first point included.
void AddArc(std::vector<QPointF>& out, double a, double b, double t0, double t1) {
    // A quarter arc with a half axis of 30 units gives ceil(1.571 × 30 / 3) = 16 segments, so 17
    // points.
    const double span = std::abs(t1 - t0);
    const double r = std::max(a, b);
    // About one segment per three device units of arc, within sensible bounds.
    const int n = std::clamp(int(std::ceil(span * r / 3.0)), 2, 256);
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n;
        out.emplace_back(a * std::cos(t), b * std::sin(t));
    }
}

} // namespace

void TMetaFilePlayer::RoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH) {
    const QPoint c = MapPoint((double(left) + right) / 2, (double(top) + bottom) / 2);
    const QPoint size = MapLength(double(right) - left, double(bottom) - top);
    const QPoint corner = MapLength(cornerW, cornerH);
    const double hw = std::abs(double(size.x())) / 2, hh = std::abs(double(size.y())) / 2;
    // The corner radii are half the mapped corner size, limited to the half sides, so a corner
    // larger than the box gives an ellipse.
    const double rx = std::min(std::abs(double(corner.x())) / 2, hw);
    const double ry = std::min(std::abs(double(corner.y())) / 2, hh);
    constexpr double pi = std::numbers::pi;
    std::vector<QPointF> outline;
    // Clockwise on the page from the top edge; each corner a quarter ellipse.
    const struct {
        double cx, cy, t0;
    } corners[4] = {
        {hw - rx, -hh + ry, -pi / 2}, {hw - rx, hh - ry, 0}, {-hw + rx, hh - ry, pi / 2}, {-hw + rx, -hh + ry, pi}};
    // Each arc adds its own first point, so the straight sides come from the gaps between
    // consecutive arcs.
    for (const auto& k : corners) {
        std::vector<QPointF> arc;
        AddArc(arc, rx, ry, k.t0, k.t0 + pi / 2);
        for (const QPointF& p : arc)
            outline.emplace_back(k.cx + p.x(), k.cy + p.y());
    }
    std::vector<QPoint> mapped;
    mapped.reserve(outline.size());
    for (const QPointF& p : outline)
        mapped.push_back(Turn(c, p.x(), p.y()));
    Polygon(mapped);
}

void TMetaFilePlayer::ArcShape(TArcKind kind, double cx, double cy, double w, double h, int left, int top, int right,
                               int bottom, int x1, int y1, int x2, int y2) {
    const QPoint c = MapPoint(cx, cy);
    const QPoint size = MapLength(w, h);
    const double a = std::abs(double(size.x())) / 2, b = std::abs(double(size.y())) / 2;
    // The directions towards the start and end points as they land on the page (before turning),
    // so that a mirroring mapping keeps the arc on the side the picture meant.
    const QPointF uc = picture_.pointMatrixNoRotation_.Map((double(left) + right) / 2, (double(top) + bottom) / 2);
    const QPointF s = picture_.pointMatrixNoRotation_.Map(x1, y1);
    const QPointF e = picture_.pointMatrixNoRotation_.Map(x2, y2);
    // A flat axis would divide by zero, so 1 is used in its place.
    const double aa = a > 0 ? a : 1, bb = b > 0 ? b : 1;
    const double ts = std::atan2((s.y() - uc.y()) / bb, (s.x() - uc.x()) / aa);
    const double te = std::atan2((e.y() - uc.y()) / bb, (e.x() - uc.x()) / aa);
    double t0 = te, t1 = ts;
    // Equal angles give a full turn.
    while (t1 <= t0)
        t1 += 2 * std::numbers::pi; // counter-clockwise on the page from start to end
    std::vector<QPointF> arc;
    AddArc(arc, a, b, t0, t1);
    std::vector<QPoint> mapped;
    mapped.reserve(arc.size() + 1);
    // Drawn from the start point to the end point.
    for (auto it = arc.rbegin(); it != arc.rend(); ++it)
        mapped.push_back(Turn(c, it->x(), it->y()));
    switch (kind) {
    case TArcKind::Arc:
        Polyline(mapped);
        break;
    case TArcKind::Pie:
        // A pie closes through the centre; a chord below is closed by the polygon's straight edge
        // between the ends.
        mapped.push_back(c);
        Polygon(mapped);
        break;
    case TArcKind::Chord:
        Polygon(mapped);
        break;
    }
}

TFont TMetaFilePlayer::MakeFont(int height, int width, int escapement, int weight, bool italic, bool underline,
                                bool strikeOut, uint8_t charset, const QString& face) const {
    TFont f;
    // A record without a face name gets Arial.
    f.Name = face.isEmpty() ? QStringLiteral("Arial") : face;
    // Letters higher than twice the picture show nothing legible in it, and would only cost
    // memory in the glyph caches.
    const TRect& d = picture_.destination_;
    // A 300 by 200 destination gives a limit of 600 units; the clamp keeps it within 1..16384.
    const int limit = int(std::clamp<qint64>(
        2 * std::max<qint64>({std::abs(qint64(d.Right) - d.Left), std::abs(qint64(d.Bottom) - d.Top), 64}), 1,
        1 << 14));
    const int h = std::min(std::abs(MapLength(0, height).y()), limit);
    f.Height = height < 0 ? -h : h;
    // A non-zero height that maps to 0 becomes 1 with its sign, so it never means the font's
    // default size.
    if (height != 0 && f.Height == 0) f.Height = height < 0 ? -1 : 1;
    // A recorded width makes the text condensed or expanded; 0 leaves the font's own.
    if (width != 0) f.Width = std::clamp(std::abs(MapLength(width, 0).x()), 1, limit);
    f.PixelsPerInch = canvas_.Caps().DpiY;
    // Weights of 600 and above count as bold.
    f.Bold = weight >= 600;
    f.Italic = italic;
    f.Underline = underline;
    f.StrikeOut = strikeOut;
    f.Charset = charset;
    // Escapements are whole turns apart from their remainder; the remainder is all that is kept.
    f.Escapement = int((qint64(escapement) - RoundHalfEven(double(Angle()) * 10.0)) % 3600);
    return f;
}

QColor TMetaFilePlayer::MeanColor(const QImage& image) {
    // A null image gives black.
    if (image.isNull()) return Qt::black;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    // A pattern is small; larger pictures are sampled on a grid.
    const int stepX = std::max(1, img.width() / 64), stepY = std::max(1, img.height() / 64);
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < img.height(); y += stepY) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); x += stepX) {
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
            ++n;
        }
    }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor(Qt::black);
}

QImage TMetaFilePlayer::DecodeDIB(const QByteArray& packed) {
    // A picture's bitmaps are clip-art sized; a header claiming more (a few bytes of run-length
    // data can) is not decoded.
    const TRecordReader r(packed.constData(), packed.size());
    if (!r.Has(0, 12)) return {};
    // A 12-byte header stores 16-bit width and height; larger headers store signed 32-bit values,
    // and a negative height is taken by magnitude.
    const qint64 w = r.U32(0) == 12 ? r.U16(4) : std::abs(qint64(r.I32(4)));
    const qint64 h = r.U32(0) == 12 ? r.U16(6) : std::abs(qint64(r.I32(8)));
    if (w * h > kMaxBitmapPixels) return {};
    // Any decoding error gives an empty image.
    try {
        const TPackedDIB dib = TPackedDIB::FromBytes(packed);
        if (dib.IsEmpty()) return {};
        return BitmapFromDIB(dib);
    } catch (const AppError&) {
        return {};
    }
}

void TMetaFilePlayer::DrawBitmap(const QImage& image, const QRect& source, int x, int y, int w, int h,
                                 bool anyQuarterTurn) {
    if (image.isNull() || w == 0 || h == 0) return;
    const float angle = Angle();
    const double turns = angle / 90.0;
    // -90 degrees rounds to -1 turn, and & 3 makes it quarter 3, a 270-degree rotation.
    const int quarter = int(std::lround(turns)) & 3;
    // At any other angle, or at a quarter turn the caller does not allow, nothing is drawn.
    if (angle != 0 && (!anyQuarterTurn || std::abs(turns - std::round(turns)) > 1e-6)) return;
    QRect src = source.intersected(image.rect());
    if (src.isEmpty()) return;
    // Mirroring of the mapping (a negative extent) flips the picture, as the target would.
    const QPoint p0 = MapPointUnturned(x, y), p1 = MapPointUnturned(double(x) + w, double(y) + h);
    QImage piece = image.copy(src);
    const bool flipX = p1.x() < p0.x(), flipY = p1.y() < p0.y();
    if (flipX || flipY) piece = piece.mirrored(flipX, flipY);
    if (quarter != 0) piece = piece.transformed(QTransform().rotate(90.0 * quarter));
    // The box the four turned corners span.
    const QPoint c[4] = {MapPoint(x, y), MapPoint(double(x) + w, y), MapPoint(double(x) + w, double(y) + h),
                         MapPoint(x, double(y) + h)};
    int l = c[0].x(), t = c[0].y(), r = l, b = t;
    for (const QPoint& p : c) {
        l = std::min(l, p.x());
        t = std::min(t, p.y());
        r = std::max(r, p.x());
        b = std::max(b, p.y());
    }
    // A box that maps to no area draws nothing.
    if (r <= l || b <= t) return;
    canvas_.StretchImage(TRect(l, t, r, b), piece);
}

void TMetaFilePlayer::FillOpaque(const TRect& box) {
    // The background colour fills the box, and the caller's brush is put back afterwards.
    const TBrush keep = canvas_.Brush();
    canvas_.SetBrush(TBrush{canvas_.BkColor(), TBrushStyle::Solid});
    canvas_.FillRect(box);
    canvas_.SetBrush(keep);
}

TRop2 TMetaFilePlayer::Rop2FromRecord(uint32_t rop) {
    // Every code other than the two listed draws by copying.
    switch (rop) {
    case 7:
        return TRop2::Xor;
    case 10:
        return TRop2::NotXor;
    default:
        return TRop2::Copy;
    }
}
