#pragma once

#include "platform/MetaFileRecords.h"
#include "platform/TDeviceContextCanvas.h"

#include <QByteArray>
#include <QPainterPath>
#include <QString>
#include <cstdint>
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
// destination. Text is measured with the fonts of this machine. A metafile has no device of its own:
// a mapping set on it serves measuring only.
class TWmfCanvas : public TDeviceContextCanvas {
public:
    // Starts a recording for the metafile (not owned; it must outlive the canvas).
    explicit TWmfCanvas(TWmfMetafile* metafile);
    ~TWmfCanvas() override;

    // Completes the recording (end record) and hands it to the metafile; later calls record
    // nothing. Also run by the destructor.
    void Close();

    void FillRect(const TRect& rect) override;
    void FillRegion(const TRegion& region) override;
    void StretchImage(const TRect& dest, const QImage& image, const TRect& source = TRect()) override;

protected:
    // Shapes are recorded as their own records, Bezier curves and paths flattened.
    void DrawLine(QPoint from, QPoint to) override;
    void DrawPolyline(const QPoint* points, int count) override;
    void DrawPolyPolygon(const QPoint* points, const int* counts, int polygons) override;
    void DrawBox(BoxKind kind, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void DrawArc(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void DrawPath(const QPainterPath& path, bool fill, bool stroke) override;
    void DrawText(int x, int y, const QString& text, const TRect* clip, const int* advances) override;
    void ClipChanged() override { clipDirty_ = true; }
    void Restored(const State& replaced) override;
    QSize DeviceSize() const override;
    // Rectangular clipping is recorded; other regions clip to their bounding box.
    bool ClipsToRectangles() const override { return true; }

private:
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
    template <typename T>
    void SyncObject(int& slot, T& recorded, const T& wanted, uint16_t createFunction, QByteArray (*params)(const T&));
    void SyncModes();
    void SyncClip();
    void SyncForShape(bool text);
    int AllocSlot();
    void ReplaceObject(int& slot, uint16_t createFunction, const QByteArray& params);
    void RecordPolygon(uint16_t function, const QPoint* points, int count);
    void RecordBox(uint16_t function, int left, int top, int right, int bottom, const std::vector<int16_t>& extra);

    TWmfMetafile* metafile_;
    Recorded rec_;
    bool clipDirty_ = false;  // the clip changed since it was last recorded
    bool clipActive_ = false; // a SaveDC + clip rectangle is in force in the recording
    std::vector<bool> slots_;
    QByteArray records_;
    uint32_t maxRecordWords_ = 3;
    bool closed_ = false;
};
