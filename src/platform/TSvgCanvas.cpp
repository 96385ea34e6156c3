/*
 * Writes an SVG picture as text into body_, mapping logical coordinates to device units so that
 * the viewBox has one unit per device pixel. Filled shapes without an outline are held in
 * pending_, grouped by identical paint attributes, as long as they do not overlap; every other
 * drawing call flushes them first, which keeps the visible paint order. Clip regions become
 * numbered clipPath definitions that later elements refer to through clipId_. Document wraps the
 * body, plus any shapes still pending, in the svg root element without changing the canvas state.
 */
#include "platform/TSvgCanvas.h"

#include <QBuffer>
#include <QImage>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// Integers without a temporary string: they make up most of a picture.
void AppendInt(std::string& out, qint64 v) {
    // 24 bytes hold any 64-bit value, sign included.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, size_t(end - digits));
}

void Append(std::string& out, const QByteArray& bytes) {
    out.append(bytes.constData(), size_t(bytes.size()));
}

void AppendEscaped(std::string& out, const QString& text) {
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters, tab and newline among them, are dropped.
            if (c.unicode() < 32) continue; // not allowed in XML 1.0
            Append(out, QString(c).toUtf8());
        }
    }
}

} // namespace

TSvgCanvas::TSvgCanvas(const TDeviceCaps& caps) : TDeviceContextCanvas(caps) {
    body_.reserve(16384);
}

QTransform TSvgCanvas::ToDevice() const {
    // Through three mapped points: the mapping is affine.
    const QPoint o = LogicalToDevice(QPoint(0, 0));
    // Points 1000 units out keep three decimals of the scale despite integer device points: a
    // mapping that halves sizes maps (1000, 0) to (500, 0), which gives m11 = 0.5.
    const QPoint ex = LogicalToDevice(QPoint(1000, 0)), ey = LogicalToDevice(QPoint(0, 1000));
    return QTransform((ex.x() - o.x()) / 1000.0, (ex.y() - o.y()) / 1000.0, (ey.x() - o.x()) / 1000.0,
                      (ey.y() - o.y()) / 1000.0, o.x(), o.y());
}

void TSvgCanvas::AppendNumber(std::string& out, double v) {
    const double rounded = std::nearbyint(v);
    // Values within 1e-9 of an integer are written bare, others with three decimals: 2.0000000001
    // gives "2" and 2.5 gives "2.500".
    if (std::fabs(v - rounded) < 1e-9 && std::fabs(rounded) < 1e9) {
        AppendInt(out, qint64(rounded));
        return;
    }
    Append(out, QByteArray::number(v, 'f', 3));
}

void TSvgCanvas::AppendColor(std::string& out, const QColor& c) {
    static const char kHex[] = "0123456789abcdef";
    const QRgb rgb = c.rgb();
    out += '#';
    // Only the low 24 bits are read, so alpha is dropped: 0xff3366 gives "#ff3366".
    for (int shift : {20, 16, 12, 8, 4, 0})
        out += kHex[(rgb >> shift) & 0xF];
}

void TSvgCanvas::AppendClip(std::string& out) const {
    // Zero means no clip region is selected.
    if (clipId_ == 0) return;
    out += " clip-path=\"url(#c";
    AppendInt(out, clipId_);
    out += ")\"";
}

void TSvgCanvas::AppendPaint(std::string& out, bool fill, bool stroke) const {
    const TBrush& brush = DC().brush;
    const TPen& pen = DC().pen;
    if (fill && brush.Style != TBrushStyle::Clear) {
        out += " fill=\"";
        AppendColor(out, brush.Color);
        out += '"';
        if (DC().fillMode == TPolyFillMode::Alternate) out += " fill-rule=\"evenodd\"";
    } else {
        out += " fill=\"none\"";
    }
    if (stroke && pen.Style != TPenStyle::Clear) {
        out += " stroke=\"";
        AppendColor(out, pen.Color);
        out += "\" stroke-width=\"";
        // A zero-width pen is still written one unit wide.
        AppendInt(out, std::max(1, pen.Width));
        out += '"';
        // Only thin pens are dashed. The pen style's numeric value picks a pattern from the table,
        // and any value above 4 takes the last pattern.
        if (pen.Width <= 1 && pen.Style != TPenStyle::Solid && pen.Style != TPenStyle::InsideFrame) {
            static const char* const kDashes[] = {"", "18 6", "3 3", "9 6 3 6", "9 3 3 3 3 3"};
            out += " stroke-dasharray=\"";
            out += kDashes[std::min<int>(int(pen.Style), 4)];
            out += '"';
        }
    }
    AppendClip(out);
}

void TSvgCanvas::AppendPending(std::string& out, const std::string& attributes, const std::string& data) {
    out += "<path d=\"";
    out += data;
    out += '"';
    out += attributes;
    out += "/>\n";
}

void TSvgCanvas::Flush() {
    // Pending shapes never overlap one another, so writing them grouped rather than in call order
    // shows the same result.
    for (const PendingPaint& paint : pending_)
        AppendPending(body_, paint.attributes, paint.data);
    pending_.clear();
    pendingBounds_ = QRect();
}

void TSvgCanvas::DrawPolyPolygon(const QPoint* points, const int* counts, int polygons) {
    if (polygons <= 0) return;
    int total = 0;
    for (int k = 0; k < polygons; ++k) {
        // A negative count drops the whole call.
        if (counts[k] < 0) return;
        total += counts[k];
    }
    if (total == 0) return;
    // Device points and their box, right and bottom exclusive.
    QPoint local[16];
    std::vector<QPoint> heap;
    // Up to 16 points fit in the stack buffer; more use the heap.
    QPoint* device = local;
    if (total > 16) {
        heap.resize(size_t(total));
        device = heap.data();
    }
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < total; ++i) {
        device[i] = LogicalToDevice(points[i]);
        left = std::min(left, device[i].x());
        right = std::max(right, device[i].x());
        top = std::min(top, device[i].y());
        bottom = std::max(bottom, device[i].y());
    }
    // Right and bottom are made exclusive: x from 0 to 10 gives a box of width 10. A shape whose
    // points all lie on one line gives an empty box and is written at once.
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));

    // The paint first, to find the path the shape joins; an outlined shape is written at once.
    attributes_.clear();
    AppendPaint(attributes_, true, true);
    std::string* data = nullptr;
    const bool outlined = DC().pen.Style != TPenStyle::Clear;
    if (outlined || box.isEmpty()) {
        Flush();
        body_ += "<path d=\"";
        data = &body_;
    } else {
        // A shape that overlaps the pending ones flushes them first, because regrouping could
        // otherwise change which one ends up on top.
        if (pendingBounds_.intersects(box)) Flush();
        pendingBounds_ |= box;
        for (PendingPaint& paint : pending_)
            if (paint.attributes == attributes_) data = &paint.data;
        if (!data) {
            pending_.push_back({attributes_, {}});
            data = &pending_.back().data;
        }
    }
    // The path data: a rectangle along the axes in its short form, anything else point by point.
    std::string& out = *data;
    const QPoint* d = device;
    for (int k = 0; k < polygons; ++k) {
        const int n = counts[k];
        // Four points that go around an axis-aligned rectangle, starting either across or down,
        // are written in relative form: (0,0),(10,0),(10,5),(0,5) becomes "M0 0h10v5h-10Z".
        if (n == 4 &&
            ((d[0].y() == d[1].y() && d[1].x() == d[2].x() && d[2].y() == d[3].y() && d[3].x() == d[0].x()) ||
             (d[0].x() == d[1].x() && d[1].y() == d[2].y() && d[2].x() == d[3].x() && d[3].y() == d[0].y()))) {
            const bool across = d[0].y() == d[1].y();
            out += 'M';
            AppendInt(out, d[0].x());
            out += ' ';
            AppendInt(out, d[0].y());
            out += across ? 'h' : 'v';
            AppendInt(out, across ? d[1].x() - d[0].x() : d[1].y() - d[0].y());
            out += across ? 'v' : 'h';
            AppendInt(out, across ? d[2].y() - d[1].y() : d[2].x() - d[1].x());
            out += across ? 'h' : 'v';
            AppendInt(out, across ? d[3].x() - d[2].x() : d[3].y() - d[2].y());
            out += 'Z';
        } else {
            for (int i = 0; i < n; ++i) {
                out += i == 0 ? 'M' : 'L';
                AppendInt(out, d[i].x());
                out += ' ';
                AppendInt(out, d[i].y());
            }
            out += 'Z';
        }
        d += n;
    }
    // Only an element written directly needs its closing quote and attributes here; pending shapes
    // get theirs when flushed.
    if (data == &body_) {
        body_ += '"';
        body_ += attributes_;
        body_ += "/>\n";
    }
}

void TSvgCanvas::DrawPath(const QPainterPath& path, bool fill, bool stroke) {
    if (path.isEmpty()) return;
    Flush();
    // The logical path is mapped through the affine transform derived from three points.
    const QPainterPath device = ToDevice().map(path);
    body_ += "<path d=\"";
    for (int i = 0; i < device.elementCount(); ++i) {
        const QPainterPath::Element e = device.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // Each new subpath after the first closes the one before it.
            if (i > 0) body_ += 'Z';
            body_ += 'M';
            break;
        case QPainterPath::LineToElement:
            body_ += 'L';
            break;
        case QPainterPath::CurveToElement:
            body_ += 'C';
            break;
        // A cubic segment is one CurveToElement followed by two data elements, which gives "C x1
        // y1 x2 y2 x3 y3".
        case QPainterPath::CurveToDataElement:
            body_ += ' ';
            break;
        }
        AppendNumber(body_, e.x);
        body_ += ' ';
        AppendNumber(body_, e.y);
    }
    // Only a filled path has its last figure closed.
    if (fill) body_ += 'Z';
    body_ += '"';
    AppendPaint(body_, fill, stroke);
    body_ += "/>\n";
}

void TSvgCanvas::FillRect(const TRect& rect) {
    const TRect r = rect.Normalized();
    if (r.IsEmpty() || DC().brush.Style == TBrushStyle::Clear) return;
    Flush();
    // Both corners are mapped, and min and abs keep the width positive under a flipped mapping: a
    // = (0, 100) and b = (50, 40) give y = 40 and height = 60.
    const QPoint a = LogicalToDevice(QPoint(r.Left, r.Top)), b = LogicalToDevice(QPoint(r.Right, r.Bottom));
    body_ += "<rect x=\"";
    AppendInt(body_, std::min(a.x(), b.x()));
    body_ += "\" y=\"";
    AppendInt(body_, std::min(a.y(), b.y()));
    body_ += "\" width=\"";
    AppendInt(body_, std::abs(b.x() - a.x()));
    body_ += "\" height=\"";
    AppendInt(body_, std::abs(b.y() - a.y()));
    body_ += "\" fill=\"";
    AppendColor(body_, DC().brush.Color);
    body_ += '"';
    AppendClip(body_);
    body_ += "/>\n";
}

void TSvgCanvas::FillRegion(const TRegion& region) {
    if (region.IsEmpty() || DC().brush.Style == TBrushStyle::Clear) return;
    DrawPath(region.Path(), true, false);
}

void TSvgCanvas::StretchImage(const TRect& dest, const QImage& image, const TRect& source) {
    if (image.isNull()) return;
    Flush();
    // An empty source takes the whole image. The chosen part is embedded as base64 PNG data and
    // stretched to fill the destination exactly.
    const TRect s = source.IsEmpty() ? TRect{0, 0, image.width(), image.height()} : source.Normalized();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.copy(s.Left, s.Top, s.Width(), s.Height()).save(&png, "PNG");
    const TRect d = dest.Normalized();
    const QPoint a = LogicalToDevice(QPoint(d.Left, d.Top)), b = LogicalToDevice(QPoint(d.Right, d.Bottom));
    body_ += "<image x=\"";
    AppendInt(body_, std::min(a.x(), b.x()));
    body_ += "\" y=\"";
    AppendInt(body_, std::min(a.y(), b.y()));
    body_ += "\" width=\"";
    AppendInt(body_, std::abs(b.x() - a.x()));
    body_ += "\" height=\"";
    AppendInt(body_, std::abs(b.y() - a.y()));
    body_ += "\" preserveAspectRatio=\"none\" href=\"data:image/png;base64,";
    Append(body_, png.data().toBase64());
    body_ += '"';
    AppendClip(body_);
    body_ += "/>\n";
}

void TSvgCanvas::DrawText(int x, int y, const QString& text, const TRect* clip, const int* advances) {
    if (text.isEmpty()) return;
    Flush();
    const TextPlacement at = PlaceText(x, y, text, advances);
    const QFont& font = SelectedQFont();
    // The text's own frame comes from PlaceText and is combined with the device mapping when one
    // is set; the group's matrix carries both.
    const QTransform frame = HasMapping() ? at.local * ToDevice() : at.local;
    std::string group = "<g transform=\"matrix(";
    for (double v : {frame.m11(), frame.m12(), frame.m21(), frame.m22(), frame.dx(), frame.dy()}) {
        AppendNumber(group, v);
        group += ' ';
    }
    group.pop_back();
    group += ")\"";
    body_ += group;
    AppendClip(body_);
    body_ += ">\n";
    // The opaque background box spans ascent plus descent above and below the baseline, in the
    // text frame.
    if (DC().bkMode == TBkMode::Opaque) {
        body_ += "<rect x=\"";
        AppendNumber(body_, at.dx);
        body_ += "\" y=\"";
        AppendNumber(body_, at.baseline - at.ascent);
        body_ += "\" width=\"";
        AppendInt(body_, at.width);
        body_ += "\" height=\"";
        AppendInt(body_, at.ascent + at.descent);
        body_ += "\" fill=\"";
        AppendColor(body_, DC().bkColor);
        body_ += "\"/>\n";
    }
    std::string style = " font-family=\"";
    AppendEscaped(style, font.family());
    style += "\" font-size=\"";
    // The pixel size is used when one is set, otherwise the point size.
    Append(style, QByteArray::number(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF()));
    style += '"';
    if (font.bold()) style += " font-weight=\"bold\"";
    if (font.italic()) style += " font-style=\"italic\"";
    // When a font has both, underline takes precedence over strike-out.
    if (font.underline() || font.strikeOut())
        style += font.underline() ? " text-decoration=\"underline\"" : " text-decoration=\"line-through\"";
    style += " fill=\"";
    AppendColor(style, DC().font.Color);
    style += "\" xml:space=\"preserve\"";
    if (clip) {
        // The clip rectangle of the text call, in the text's own frame.
        body_ += "<clipPath id=\"t";
        // The t-prefixed ids share clipCount_ with the region clip ids, so every id in the
        // document is distinct.
        AppendInt(body_, ++clipCount_);
        body_ += "\"><rect x=\"";
        const TRect c = clip->Normalized();
        AppendInt(body_, c.Left);
        body_ += "\" y=\"";
        AppendInt(body_, c.Top);
        body_ += "\" width=\"";
        AppendInt(body_, c.Width());
        body_ += "\" height=\"";
        AppendInt(body_, c.Height());
        body_ += "\" transform=\"";
        const QTransform inverse = at.local.inverted();
        body_ += "matrix(";
        for (double v : {inverse.m11(), inverse.m12(), inverse.m21(), inverse.m22(), inverse.dx(), inverse.dy()}) {
            AppendNumber(body_, v);
            body_ += ' ';
        }
        body_.pop_back();
        body_ += ")\"/></clipPath>\n";
        style += " clip-path=\"url(#t";
        AppendInt(style, clipCount_);
        style += ")\"";
    }
    // One text element is written per piece that LayOutText places.
    LayOutText(text, advances, at, [&](QPointF pos, const QString& piece) {
        body_ += "<text x=\"";
        AppendNumber(body_, pos.x());
        body_ += "\" y=\"";
        AppendNumber(body_, pos.y());
        body_ += '"';
        body_ += style;
        body_ += '>';
        AppendEscaped(body_, piece);
        body_ += "</text>\n";
    });
    body_ += "</g>\n";
}

void TSvgCanvas::ClipChanged() {
    // Pending shapes are written before the new definition so that they stay ahead of everything
    // drawn under the new clip.
    Flush();
    const std::optional<TRegion>& clip = DC().clip;
    if (!clip) {
        clipId_ = 0;
        return;
    }
    clipId_ = ++clipCount_;
    body_ += "<clipPath id=\"c";
    AppendInt(body_, clipId_);
    body_ += "\"><path d=\"";
    const QPainterPath& path = clip->Path();
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Every element is written as either a move or a line.
        body_ += e.type == QPainterPath::MoveToElement ? 'M' : 'L';
        AppendNumber(body_, e.x);
        body_ += ' ';
        AppendNumber(body_, e.y);
    }
    body_ += "Z\"/></clipPath>\n";
}

void TSvgCanvas::Restored(const State&) {
    // The clip may differ after a restore, so it is written out again.
    ClipChanged();
}

void TSvgCanvas::Clear() {
    SelectClipRegion(nullptr);
    body_.clear();
    pending_.clear();
    pendingBounds_ = QRect();
    // Numbering starts over, so clip ids begin again at 1.
    clipCount_ = clipId_ = 0;
}

QByteArray TSvgCanvas::Document() const {
    const TDeviceCaps& caps = Caps();
    const int w = caps.Size.width(), h = caps.Size.height();
    const auto inches = [](int units, int dpi) {
        // A dpi of zero or below counts as 96: 960 units at 96 dpi gives "10.0000in".
        return QByteArray::number(units / double(dpi > 0 ? dpi : 96), 'f', 4);
    };
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                     "version=\"1.1\" width=\"";
    doc += inches(w, caps.DpiX);
    doc += "in\" height=\"";
    doc += inches(h, caps.DpiY);
    doc += "in\" viewBox=\"0 0 ";
    doc += QByteArray::number(w);
    doc += ' ';
    doc += QByteArray::number(h);
    doc += "\">\n";
    std::string tail;
    // Shapes still pending are written into a separate tail, so body_ and pending_ stay as they
    // are and drawing can continue afterwards.
    for (const PendingPaint& paint : pending_)
        AppendPending(tail, paint.attributes, paint.data);
    doc.reserve(doc.size() + qsizetype(body_.size() + tail.size()) + 8);
    doc.append(body_.data(), qsizetype(body_.size()));
    doc.append(tail.data(), qsizetype(tail.size()));
    doc += "</svg>\n";
    return doc;
}
