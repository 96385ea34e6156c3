#pragma once

#include "platform/TCanvas.h"
#include "platform/TPathBracket.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A placeable Windows metafile being written: the recorded records and the frame they cover.
// The frame is in metafile units (Inch units per inch, by default 96, one unit per screen pixel).
class TWmfMetafile {
public:
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetInch(int unitsPerInch) { inch_ = unitsPerInch; }
    int Inch() const { return inch_; }

    // The records of a completed recording (without header); set by TWmfCanvas::Close.
    void SetRecords(QByteArray records, uint32_t maxRecordWords, uint16_t objects);
    bool HasRecording() const { return !records_.isEmpty(); }

    // The whole file: the placeable header, the metafile header and the records (an empty
    // recording still gives a valid file with only the end record).
    QByteArray FileData() const;
    bool SaveToFile(const QString& fileName) const;

private:
    int width_ = 0, height_ = 0, inch_ = 96;
    QByteArray records_;
    uint32_t maxRecordWords_ = 3;
    uint16_t objects_ = 0;
};

// A canvas that records the calls as metafile records (16-bit coordinates, clamped). The window
// origin is 0 and the window extent the metafile's size, so a player maps the frame onto its
// destination. Text is measured with the fonts of this machine.
class TWmfCanvas : public TCanvas {
public:
    // Starts a recording for the metafile (not owned; it must outlive the canvas).
    explicit TWmfCanvas(TWmfMetafile* metafile);
    ~TWmfCanvas() override;
    TWmfCanvas(const TWmfCanvas&) = delete;
    TWmfCanvas& operator=(const TWmfCanvas&) = delete;

    // Completes the recording (end record) and hands it to the metafile; later calls record
    // nothing. Also run by the destructor.
    void Close();

    const TDeviceCaps& Caps() const override { return caps_; }
    const TPen& Pen() const override { return st_.pen; }
    void SetPen(const TPen& pen) override { st_.pen = pen; }
    const TBrush& Brush() const override { return st_.brush; }
    void SetBrush(const TBrush& brush) override { st_.brush = brush; }
    const TFont& Font() const override { return st_.font; }
    void SetFont(const TFont& font) override;
    unsigned TextAlign() const override { return st_.textAlign; }
    void SetTextAlign(unsigned align) override { st_.textAlign = align; }
    TBkMode BkMode() const override { return st_.bkMode; }
    void SetBkMode(TBkMode mode) override { st_.bkMode = mode; }
    QColor BkColor() const override { return st_.bkColor; }
    void SetBkColor(const QColor& color) override { st_.bkColor = color; }
    TPolyFillMode PolyFillMode() const override { return st_.fillMode; }
    void SetPolyFillMode(TPolyFillMode mode) override { st_.fillMode = mode; }
    TRop2 Rop2() const override { return st_.rop2; }
    void SetRop2(TRop2 rop) override { st_.rop2 = rop; }
    TCopyMode CopyMode() const override { return st_.copyMode; }
    void SetCopyMode(TCopyMode mode) override { st_.copyMode = mode; }

    // A metafile has no device of its own: mapping calls are kept for measuring only.
    void SetAnisotropicMapping(const QSize& windowExt, const QSize& viewportExt) override;
    void ResetMapping() override;
    bool HasMapping() const override { return st_.mapping.mapped; }
    QPoint LogicalToDevice(const QPoint& p) const override;
    QPoint DeviceToLogical(const QPoint& p) const override;

    QPoint PenPos() const override { return st_.penPos; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const QPoint* points, int count) override;
    void Polygon(const QPoint* points, int count) override;
    void PolyPolygon(const QPoint* points, const int* counts, int polygons) override;
    void PolyBezier(const QPoint* points, int count) override; // flattened into a polyline
    void PolyBezierTo(const QPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& rect) override;
    void FillRegion(const TRegion& region) override;

    // Paths are flattened and recorded as polygons when stroked or filled.
    void BeginPath() override;
    void EndPath() override;
    void CloseFigure() override;
    void AbortPath() override;
    void StrokePath() override;
    void FillPath() override;
    void StrokeAndFillPath() override;
    TRegion PathToRegion() override;

    void ExtTextOut(int x, int y, const QString& text, const TRect* clip, const int* advances) override;
    QSize TextExtent(const QString& text) const override;
    TTextMetrics TextMetrics() const override;

    // Rectangular clipping is recorded; other regions clip to their bounding box.
    void SelectClipRegion(const TRegion* region) override;
    void IntersectClipRegion(const TRegion& region) override;
    void IntersectClipRect(const TRect& logicalRect) override;
    bool GetClipRegion(TRegion& region) const override;
    TRect ClipBox() const override;

    void SaveDC() override;
    void RestoreDC() override;

    void StretchImage(const TRect& dest, const QImage& image, const TRect& source = TRect()) override;

    // Record function numbers written by this canvas.
    enum : uint16_t {
        META_EOF = 0x0000,
        META_SETBKCOLOR = 0x0201,
        META_SETBKMODE = 0x0102,
        META_SETMAPMODE = 0x0103,
        META_SETROP2 = 0x0104,
        META_SETPOLYFILLMODE = 0x0106,
        META_SETTEXTALIGN = 0x012E,
        META_SETTEXTCOLOR = 0x0209,
        META_SETWINDOWORG = 0x020B,
        META_SETWINDOWEXT = 0x020C,
        META_SAVEDC = 0x001E,
        META_RESTOREDC = 0x0127,
        META_INTERSECTCLIPRECT = 0x0416,
        META_MOVETO = 0x0214,
        META_LINETO = 0x0213,
        META_RECTANGLE = 0x041B,
        META_ROUNDRECT = 0x061C,
        META_ELLIPSE = 0x0418,
        META_ARC = 0x0817,
        META_PIE = 0x081A,
        META_CHORD = 0x0830,
        META_POLYGON = 0x0324,
        META_POLYLINE = 0x0325,
        META_POLYPOLYGON = 0x0538,
        META_EXTTEXTOUT = 0x0A32,
        META_STRETCHDIB = 0x0F43,
        META_SELECTOBJECT = 0x012D,
        META_SELECTCLIPREGION = 0x012C,
        META_DELETEOBJECT = 0x01F0,
        META_CREATEPENINDIRECT = 0x02FA,
        META_CREATEBRUSHINDIRECT = 0x02FC,
        META_CREATEFONTINDIRECT = 0x02FB,
    };

private:
    struct State {
        TPen pen;
        TBrush brush;
        TFont font;
        unsigned textAlign = TA_LEFT | TA_TOP;
        TBkMode bkMode = TBkMode::Opaque;
        QColor bkColor = Qt::white;
        TPolyFillMode fillMode = TPolyFillMode::Alternate;
        TRop2 rop2 = TRop2::Copy;
        TCopyMode copyMode = TCopyMode::SrcCopy;
        QPoint penPos;
        TMapping mapping;
        bool clipped = false;
        TRect clip;
    };
    // What the recording has selected (so only changes are recorded).
    struct Recorded {
        bool valid = false;
        TPen pen;
        TBrush brush;
        TFont font;
        int penSlot = -1, brushSlot = -1, fontSlot = -1;
        unsigned textAlign = 0;
        TBkMode bkMode = TBkMode::Opaque;
        QColor bkColor = Qt::white;
        QColor textColor = Qt::black;
        TPolyFillMode fillMode = TPolyFillMode::Alternate;
        TRop2 rop2 = TRop2::Copy;
    };

    void Record(uint16_t function, const std::vector<int16_t>& params);
    void RecordBytes(uint16_t function, const QByteArray& params);
    void SyncPen();
    void SyncBrush();
    void SyncFont();
    void SyncModes();
    void SyncClip();
    void SyncForShape(bool text);
    int AllocSlot();
    void ReplaceObject(int& slot, uint16_t createFunction, const QByteArray& params);
    void RecordPolygon(uint16_t function, const QPoint* points, int count);
    void RecordBox(uint16_t function, int left, int top, int right, int bottom, const std::vector<int16_t>& extra);
    void RecordFlattened(const QPainterPath& path, bool fill, bool stroke);

    TWmfMetafile* metafile_;
    TDeviceCaps caps_;
    State st_;
    std::vector<State> saved_;
    Recorded rec_;
    bool clipDirty_ = false;  // the clip changed since it was last recorded
    bool clipActive_ = false; // a SaveDC + clip rectangle is in force in the recording
    std::vector<bool> slots_;
    QByteArray records_;
    uint32_t maxRecordWords_ = 3;
    bool closed_ = false;
    QFont qfont_; // the selected font for measuring, resolved once per change
    std::optional<QFontMetrics> metrics_;
    TPathBracket bracket_;
};
