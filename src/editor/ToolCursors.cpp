/*
 * Paints tool cursors into 32×32 transparent images at run time: a crosshair around the hot spot
 * (8, 8) and a glyph in the box from (14, 14) to (29, 29). Render draws the whole cursor twice,
 * first with a wide white pen and then with a thin black one. DrawGlyph both paints and reports
 * whether a number has a glyph, which HasGlyph uses on a scratch image. Cursor converts each
 * rendered image once and caches it per number.
 */
#include "editor/ToolCursors.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The glyph's box below and to the right of the crosshair.
const QRect kGlyph(14, 14, 16, 16);

// Text takes the pen's colour but not its width, so the black pass covers the white one in the
// same place.
void GlyphText(QPainter& p, const QString& text, bool italic = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setItalic(italic);
    p.setFont(font);
    p.drawText(kGlyph, Qt::AlignCenter, text);
}

// An 11×11 lens with a diagonal handle to (29, 29); the horizontal bar across row 19 gives the
// minus, and the vertical bar at x 19 turns it into a plus.
void Magnifier(QPainter& p, bool plus) {
    p.drawEllipse(QRect(14, 14, 11, 11));
    p.drawLine(23, 23, 29, 29);
    p.drawLine(17, 19, 22, 19);
    if (plus) p.drawLine(19, 17, 19, 22);
}

// Returns false for numbers without a glyph.
bool DrawGlyph(QPainter& p, int number) {
    // Shrinks the 16×16 box to the square from (15, 15) to (27, 27), leaving room for the wide
    // halo pen.
    const QRect g = kGlyph.adjusted(1, 1, -2, -2);
    switch (number) {
    case 101: // line
        p.drawLine(g.topLeft(), g.bottomRight());
        return true;
    case 102: // rectangle
        // Flattened by 2 px at top and bottom, giving a 13×9 shape.
        p.drawRect(g.adjusted(0, 2, 0, -2));
        return true;
    case 103: // ellipse
        p.drawEllipse(g.adjusted(0, 2, 0, -2));
        return true;
    case 104: // text
        GlyphText(p, QStringLiteral("A"));
        return true;
    case 107: { // picture: a framed landscape
        p.drawRect(g);
        const QPoint mountain[] = {
            {g.left() + 1, g.bottom() - 1}, {g.left() + 6, g.top() + 5}, {g.right() - 1, g.bottom() - 1}};
        p.drawPolyline(mountain, 3);
        return true;
    }
    case 109: // circle text
        // Arc angles are in sixteenths of a degree; 0 to 180° is the upper half, drawn above the
        // letter.
        p.drawArc(g, 0, 180 * 16);
        GlyphText(p, QStringLiteral("a"));
        return true;
    case 110: { // directory listing: a folder
        QPainterPath folder;
        folder.moveTo(g.left(), g.bottom());
        folder.lineTo(g.left(), g.top() + 2);
        folder.lineTo(g.left() + 5, g.top() + 2);
        folder.lineTo(g.left() + 7, g.top() + 4);
        folder.lineTo(g.right(), g.top() + 4);
        folder.lineTo(g.right(), g.bottom());
        folder.closeSubpath();
        p.drawPath(folder);
        return true;
    }
    case 111: // zoom in
        Magnifier(p, true);
        return true;
    case 112: // field text
        p.drawRect(g);
        GlyphText(p, QStringLiteral("F"));
        return true;
    case 114: { // auto-shape: an arrow shape
        // Absolute coordinates, not derived from g, in a 15 to 29 span.
        const QPoint arrow[] = {{15, 20}, {22, 20}, {22, 16}, {29, 22}, {22, 28}, {22, 24}, {15, 24}};
        p.drawPolygon(arrow, 7);
        return true;
    }
    case 115: // word-art
        GlyphText(p, QStringLiteral("W"), true);
        return true;
    case 116: // barcode
        // Bars at uneven gaps, each from y 16 to 28.
        for (int x : {15, 16, 18, 21, 22, 24, 27, 28})
            p.drawLine(x, 16, x, 28);
        return true;
    case 117: // zoom out
        Magnifier(p, false);
        return true;
    case 118: // symbol
        GlyphText(p, QStringLiteral("\u03A9"));
        return true;
    case 119: // track table: a disc beside list lines
        p.drawEllipse(QRect(15, 15, 7, 7));
        for (int y : {17, 21, 25, 28})
            p.drawLine(24, y, 29, y);
        p.drawLine(15, 25, 22, 25);
        p.drawLine(15, 28, 22, 28);
        return true;
    case 120: // table
        p.drawRect(g);
        p.drawLine(g.left(), g.center().y(), g.right(), g.center().y());
        p.drawLine(g.center().x(), g.top(), g.center().x(), g.bottom());
        return true;
    case 121: // counter
        GlyphText(p, QStringLiteral("#"));
        return true;
    default:
        return false;
    }
}

QImage Render(int number) {
    QImage image(ToolCursors::kSize, ToolCursors::kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const int c = ToolCursors::kHotSpot;
    // A white halo keeps the black strokes visible on dark figures.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
        p.setBrush(Qt::NoBrush);
        // Four arms from 7 to 2 px out from the centre, leaving a gap around the hot-spot pixel
        // itself.
        p.drawLine(c - 7, c, c - 2, c);
        p.drawLine(c + 2, c, c + 7, c);
        p.drawLine(c, c - 7, c, c - 2);
        p.drawLine(c, c + 2, c, c + 7);
        // The return value is ignored here, so a number without a glyph renders the bare
        // crosshair.
        DrawGlyph(p, number);
    }
    return image;
}

} // namespace

bool ToolCursors::HasGlyph(int number) {
    // The image is never filled or read; it only gives the painter a device so that DrawGlyph's
    // answer can be taken.
    QImage scratch(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    return DrawGlyph(p, number);
}

QImage ToolCursors::Image(int number) {
    return Render(number);
}

QCursor ToolCursors::Cursor(int number) {
    // Kept for the program's life: cursors must not be freed after the application object.
    static auto* cache = new QHash<int, QCursor>();
    auto it = cache->find(number);
    // Built on first request for a number; later calls return the cached cursor, with the hot spot
    // matching the crosshair's centre.
    if (it == cache->end()) it = cache->insert(number, QCursor(QPixmap::fromImage(Render(number)), kHotSpot, kHotSpot));
    return *it;
}
