#pragma once

#include "platform/Rounding.h"

#include "platform/TRect.h"
#include "platform/TRegion.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

// A drawing surface with the semantics of a Windows device context: integer device units, a
// selected pen, brush and font, shapes whose right and bottom edges are excluded, fonts with
// escapement, clip regions in device units and an optional anisotropic mapping. Everything that
// draws labels (screen, bitmaps, printer, PDF, metafile export) draws through this interface.

enum class TPenStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

// A pen. Width is in device units; 0 and 1 both draw one device unit wide. As with a device
// context, the dashed styles only apply to pens of width 0 or 1; wider pens draw solid.
struct TPen {
    QColor Color = Qt::black;
    int Width = 1;
    TPenStyle Style = TPenStyle::Solid;
    bool operator==(const TPen&) const = default;
};

enum class TBrushStyle : uint8_t { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct TBrush {
    QColor Color = Qt::white;
    TBrushStyle Style = TBrushStyle::Solid;
    bool operator==(const TBrush&) const = default;
};

// A logical font. Height follows the device-context convention: negative = character (em) height,
// positive = cell height (ascent + descent), 0 = a default size; it is in pixels at PixelsPerInch.
// Escapement is in tenths of a degree, counter-clockwise, as a device context takes it.
struct TFont {
    enum : uint8_t { AnsiCharset = 0, DefaultCharset = 1, SymbolCharset = 2 };

    QString Name = QStringLiteral("Arial");
    int Height = -11;
    // The average character width in device units, as logical fonts give it; 0 is the font's own
    // (condensed or expanded text has another).
    int Width = 0;
    int PixelsPerInch = 96;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Color = Qt::black;
    int Escapement = 0;
    uint8_t Charset = DefaultCharset;

    // Size in points derived from Height and PixelsPerInch (Height = -Size * PixelsPerInch / 72).
    int Size() const;
    void SetSize(int points);
    bool SameStyle(const TFont& o) const {
        return Bold == o.Bold && Italic == o.Italic && Underline == o.Underline && StrikeOut == o.StrikeOut;
    }
    bool operator==(const TFont&) const = default;
};

// Font measurements in device units, as a device context reports them.
struct TTextMetrics {
    int Height = 0; // ascent + descent
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0; // cell height minus em height
    int ExternalLeading = 0;
    int AveCharWidth = 0;
};

// Text alignment flags with the device-context values (horizontal and vertical parts are or-ed).
enum : unsigned {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_HORIZONTAL_MASK = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
    TA_VERTICAL_MASK = 24,
};

enum class TBkMode : uint8_t { Transparent = 1, Opaque = 2 };
enum class TPolyFillMode : uint8_t { Alternate = 1, Winding = 2 };
// How pens and brushes combine with what is already drawn; Xor/NotXor serve rubber bands.
enum class TRop2 : uint8_t { Copy = 13, Xor = 7, NotXor = 10 };
// How StretchImage combines the picture with the surface (masked pictures use And then Paint).
enum class TCopyMode : uint8_t { SrcCopy, SrcAnd, SrcPaint, SrcInvert };

// What a surface tells about itself (the device capabilities of a device context).
struct TDeviceCaps {
    int DpiX = 96; // LOGPIXELSX
    int DpiY = 96; // LOGPIXELSY
    bool Printer = false;
    bool Metafile = false;
    int PhysicalOffsetX = 0; // unprintable margin of a printer, device units
    int PhysicalOffsetY = 0;
    QSize Size; // the drawable extent in device units (0 when unknown)
};

// The anisotropic mapping of a canvas: logical point p lands on device point p * viewport / window
// extent. Both canvas implementations keep one in their saved state.
struct TMapping {
    bool mapped = false;
    double mapX = 1.0, mapY = 1.0; // viewportExt / windowExt

    void Set(const QSize& windowExt, const QSize& viewportExt) {
        mapped = true;
        mapX = double(viewportExt.width()) / windowExt.width();
        mapY = double(viewportExt.height()) / windowExt.height();
    }
    void Reset() { *this = TMapping(); }
    QPoint ToDevice(const QPoint& p) const {
        if (!mapped) return p;
        return QPoint(RoundHalfEven(p.x() * mapX), RoundHalfEven(p.y() * mapY));
    }
    QPoint ToLogical(const QPoint& p) const {
        if (!mapped || mapX == 0 || mapY == 0) return p;
        return QPoint(RoundHalfEven(p.x() / mapX), RoundHalfEven(p.y() / mapY));
    }
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    // --- capabilities
    virtual const TDeviceCaps& Caps() const = 0;
    bool IsPrinter() const { return Caps().Printer; }
    bool IsMetafile() const { return Caps().Metafile; }

    // --- selected objects and modes
    virtual const TPen& Pen() const = 0;
    virtual void SetPen(const TPen& pen) = 0;
    virtual const TBrush& Brush() const = 0;
    virtual void SetBrush(const TBrush& brush) = 0;
    virtual const TFont& Font() const = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual unsigned TextAlign() const = 0;
    virtual void SetTextAlign(unsigned align) = 0;
    virtual TBkMode BkMode() const = 0;
    virtual void SetBkMode(TBkMode mode) = 0;
    virtual QColor BkColor() const = 0;
    virtual void SetBkColor(const QColor& color) = 0;
    virtual TPolyFillMode PolyFillMode() const = 0;
    virtual void SetPolyFillMode(TPolyFillMode mode) = 0;
    virtual TRop2 Rop2() const = 0;
    virtual void SetRop2(TRop2 rop) = 0;
    virtual TCopyMode CopyMode() const = 0;
    virtual void SetCopyMode(TCopyMode mode) = 0;

    // --- mapping: logical units are device units unless an anisotropic mapping is set, in which
    // case a logical point p lands on device point p * viewportExt / windowExt (origins stay 0).
    virtual void SetAnisotropicMapping(const QSize& windowExt, const QSize& viewportExt) = 0;
    virtual void ResetMapping() = 0;
    virtual bool HasMapping() const = 0;
    virtual QPoint LogicalToDevice(const QPoint& p) const = 0;
    virtual QPoint DeviceToLogical(const QPoint& p) const = 0;

    // --- lines and shapes (logical units; right and bottom edges of boxes are excluded)
    virtual QPoint PenPos() const = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0; // the end point itself is not drawn
    virtual void Polyline(const QPoint* points, int count) = 0;
    virtual void Polygon(const QPoint* points, int count) = 0; // closed, filled by PolyFillMode
    // Several closed polygons filled as one shape (counts[i] points each).
    virtual void PolyPolygon(const QPoint* points, const int* counts, int polygons) = 0;
    // 1 + 3n points: a start point and n cubic segments.
    virtual void PolyBezier(const QPoint* points, int count) = 0;
    // 3n points continuing from the pen position; the pen ends at the last point.
    virtual void PolyBezierTo(const QPoint* points, int count) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) = 0;
    // Elliptic arcs in the box, counter-clockwise from the ray towards (x1,y1) to the ray towards
    // (x2,y2): the open arc, the pie slice and the chord.
    virtual void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    virtual void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    virtual void Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    // Fills the box with the current brush, no outline.
    virtual void FillRect(const TRect& rect) = 0;
    // Fills a region (device units) with the current brush.
    virtual void FillRegion(const TRegion& region) = 0;

    // --- paths: between BeginPath and EndPath the line, shape and text calls add to the path
    // instead of drawing; the closed path is then stroked, filled or taken as a region.
    virtual void BeginPath() = 0;
    virtual void EndPath() = 0;
    virtual void CloseFigure() = 0;
    virtual void AbortPath() = 0;
    virtual void StrokePath() = 0;
    virtual void FillPath() = 0;
    virtual void StrokeAndFillPath() = 0;
    // The closed path in device units (the path is consumed, as with a device context).
    virtual TRegion PathToRegion() = 0;

    // --- text (logical units). The reference point follows TextAlign; the font's escapement turns
    // the line about it. With advances, character i is followed by advances[i] units; clip, when
    // given, confines the text to that box.
    virtual void ExtTextOut(int x, int y, const QString& text, const TRect* clip, const int* advances) = 0;
    void TextOut(int x, int y, const QString& text) { ExtTextOut(x, y, text, nullptr, nullptr); }
    // Extent of the text in the current font without escapement.
    virtual QSize TextExtent(const QString& text) const = 0;
    int TextWidth(const QString& text) const { return TextExtent(text).width(); }
    int TextHeight(const QString& text) const { return TextExtent(text).height(); }
    virtual TTextMetrics TextMetrics() const = 0;

    // --- clipping (regions in device units)
    // Replaces the clip region; nullptr removes clipping.
    virtual void SelectClipRegion(const TRegion* region) = 0;
    virtual void IntersectClipRegion(const TRegion& region) = 0;
    virtual void IntersectClipRect(const TRect& logicalRect) = 0;
    // The clip region, or false when there is none.
    virtual bool GetClipRegion(TRegion& region) const = 0;
    // The bounding box of the visible area in logical units.
    virtual TRect ClipBox() const = 0;

    // --- state stack (pen, brush, font, modes, mapping and clip), as SaveDC/RestoreDC(-1)
    virtual void SaveDC() = 0;
    virtual void RestoreDC() = 0;

    // --- pictures: draws (part of) an image stretched into the destination box
    // An empty source means the whole image.
    virtual void StretchImage(const TRect& dest, const QImage& image, const TRect& source = TRect()) = 0;
};
