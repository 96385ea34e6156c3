#pragma once

#include "platform/ColorRef.h"
#include "platform/TCanvas.h"
#include "render/TQDMetaFile.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

// A record that does not fit the bytes it claims, or that asks for more than a picture may; it
// ends the playback of that picture.
struct TBadRecord {};

// Bounds-checked little-endian reading of one record's bytes.
class TRecordReader {
public:
    TRecordReader(const char* data, qint64 size) : data_(data), size_(size) {}
    qint64 Size() const { return size_; }
    bool Has(qint64 offset, qint64 bytes) const { return offset >= 0 && bytes >= 0 && offset + bytes <= size_; }
    uint8_t U8(qint64 offset) const;
    uint16_t U16(qint64 offset) const;
    int16_t I16(qint64 offset) const { return int16_t(U16(offset)); }
    uint32_t U32(qint64 offset) const;
    int32_t I32(qint64 offset) const { return int32_t(U32(offset)); }
    float F32(qint64 offset) const;
    QByteArray Bytes(qint64 offset, qint64 bytes) const;
    // The colour of the colour reference at the offset (its top byte is not read).
    QColor Color(qint64 offset) const {
        Check(offset, 3);
        return ColorFromRef(MakeColorRef(U8(offset), U8(offset + 1), U8(offset + 2)));
    }
    const char* Data() const { return data_; }

private:
    void Check(qint64 offset, qint64 bytes) const {
        if (!Has(offset, bytes)) throw TBadRecord();
    }
    const char* data_;
    qint64 size_;
};

// What the players share: the device-context state a picture changes (objects, saved states),
// the mapping through the picture's matrices, and the shapes rebuilt so that they can be turned.
class TMetaFilePlayer {
public:
    // Upper bounds of the work one picture may ask for.
    static constexpr int kMaxRecords = 4'000'000;
    static constexpr int kMaxSaveDepth = 1000;
    static constexpr int kMaxObjects = 65536;
    static constexpr qint64 kMaxBitmapPixels = qint64(16) << 20;

    enum class TObjectKind : uint8_t { Empty, Pen, Brush, Font, Palette, Region };
    struct TObject {
        TObjectKind Kind = TObjectKind::Empty;
        TPen Pen;
        TBrush Brush;
        TFont Font;
    };

protected:
    TMetaFilePlayer(TCustomQDMetaFile& picture, TCanvas& canvas);

    // Resets the mapping state for drawing into the box about (centreX, centreY).
    void Start(int centreX, int centreY, int width, int height, float angle, const TRect& frame);
    // Starts and ends the playback: the canvas's own state is saved before and given back after.
    void BeginPlayback();
    void EndPlayback();

    TCustomQDMetaFile::TMappingState& State() { return picture_.state_; }
    void SetUnitsPerMm(double x, double y) {
        picture_.unitsPerMmX_ = x;
        picture_.unitsPerMmY_ = y;
    }
    float Angle() const { return picture_.angle_; }
    void Recalc() { picture_.Recalc(); }
    QPoint MapPoint(double x, double y) const { return picture_.MapPoint(x, y); }
    QPoint MapLength(double dx, double dy) const { return picture_.MapLength(dx, dy); }
    QPoint MapPointUnturned(double x, double y) const;
    // The mapped magnitude of a logical pen width: the mean of both axes.
    int MapWidth(int width) const;

    void SelectObject(const TObject& object);
    void SetTextColor(const QColor& color);
    void SaveDC();
    // Negative: that many levels back; positive: back to the state of that save. Indices that
    // name no saved state are ignored.
    void RestoreDC(int index);

    // Shapes in logical coordinates.
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(double cx, double cy, double w, double h);
    void RoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH);
    enum class TArcKind : uint8_t { Arc, Pie, Chord };
    void ArcShape(TArcKind kind, double cx, double cy, double w, double h, int left, int top, int right, int bottom,
                  int x1, int y1, int x2, int y2);
    void Polygon(const std::vector<QPoint>& mapped);
    void Polyline(const std::vector<QPoint>& mapped);

    // Turns a device offset from a centre by the drawing angle.
    QPoint Turn(const QPoint& centre, double dx, double dy) const;
    // A logical font made for the target: its height and width mapped, its escapement turned.
    TFont MakeFont(int height, int width, int escapement, int weight, bool italic, bool underline, bool strikeOut,
                   uint8_t charset, const QString& face) const;
    // The colour of a pattern: the mean of its pixels (the canvases fill with solid colours).
    static QColor MeanColor(const QImage& image);
    static QImage DecodeDIB(const QByteArray& packed);
    // Draws a bitmap into the logical box (x, y, w, h); only at the angles a bitmap can be turned by.
    void DrawBitmap(const QImage& image, const QRect& source, int x, int y, int w, int h, bool anyQuarterTurn);
    static TRop2 Rop2FromRecord(uint32_t rop);
    // Fills a device box with the background colour (the opaque box of a text record).
    void FillOpaque(const TRect& box);

    TCustomQDMetaFile& picture_;
    TCanvas& canvas_;
    QColor textColor_ = Qt::black;
    TFont font_; // the selected font without the text colour
    bool inPath_ = false;
    TRegion initialClip_;
    bool hadClip_ = false;

    struct TSaved {
        TCustomQDMetaFile::TMappingState Mapping;
        QColor TextColor;
        TFont Font;
    };
    std::vector<TSaved> saved_;
};

class TWmfPlayer : public TMetaFilePlayer {
public:
    TWmfPlayer(TQDWMF& picture, TCanvas& canvas) : TMetaFilePlayer(picture, canvas), wmf_(picture) {}
    void Play(int centreX, int centreY, int width, int height, float angle);

private:
    void Record(uint16_t function, const TRecordReader& r);
    void AddObject(const TObject& object);
    std::vector<QPoint> ReadPoints(const TRecordReader& r, qint64 offset, int count) const;

    TQDWMF& wmf_;
    std::vector<TObject> objects_;
};

class TEmfPlayer : public TMetaFilePlayer {
public:
    TEmfPlayer(TQDEMF& picture, TCanvas& canvas) : TMetaFilePlayer(picture, canvas), emf_(picture) {}
    void Play(int centreX, int centreY, int width, int height, float angle);

private:
    void Record(uint32_t type, const TRecordReader& r);
    void PutObject(uint32_t index, const TObject& object);
    std::vector<QPoint> ReadPoints(const TRecordReader& r, qint64 offset, uint32_t count, bool wide) const;
    void PolyRecord(uint32_t type, const TRecordReader& r, bool wide);
    void PolyPolyRecord(bool polygon, const TRecordReader& r, bool wide);
    TRegion ReadRegion(const TRecordReader& r, qint64 offset, qint64 size) const;
    void SelectClip(const TRegion* region, int mode);
    QRect MappedBox(int left, int top, int right, int bottom) const;
    void Text(const TRecordReader& r, bool wide);
    void Bitmap(uint32_t type, const TRecordReader& r);

    TQDEMF& emf_;
    std::vector<TObject> objects_;
};
