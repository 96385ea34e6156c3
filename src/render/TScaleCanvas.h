#pragma once

#include "platform/TCanvas.h"
#include "render/TScaler.h"

#include <QPointF>
#include <QString>

class TPrintJob;

// A scaler bound to one drawing surface: takes drawing calls in millimetres and keeps a logical
// font in physical size (height in pixels at its own pixels-per-inch), from which the device font
// on the surface is derived at every change of font or scale. The surface is not owned.
class TScaleCanvas : public TScaler {
public:
    explicit TScaleCanvas(TCanvas* canvas);
    ~TScaleCanvas() override = default;
    TScaleCanvas(const TScaleCanvas&) = delete;
    TScaleCanvas& operator=(const TScaleCanvas&) = delete;

    void Recalculate() override;
    // Scaler initialisation; for the printer (kind 2) with unequal resolutions the surface gets an
    // anisotropic mapping onto a square grid at the finer resolution.
    void Init(int kind) override;
    // False for metafile recordings and the printer: true when drawing for a person to look at.
    virtual bool IsScreen() const;

    TCanvas* Canvas() const { return canvas_; }
    // Rebinds to another surface (not owned); the logical font stays and is applied to it.
    void SetCanvas(TCanvas* canvas);

    // --- font
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font); // copies into the logical font, then UpdateDeviceFont
    // Derives the surface font from the logical font (height scaled by Zoom and the resolution).
    void UpdateDeviceFont();
    // Takes direct changes of the surface font (name, style, height) back into the logical font.
    const TFont& SyncFont();
    // Turns logical and surface font by angle degrees (escapement Round(-10 * angle)).
    void SetEscapement(double angle);
    bool FontTooSmall() const { return fontTooSmall_; }

    // --- state the drawing code reads
    const TRect& BoundsRect() const { return boundsRect_; }
    void SetBoundsRect(const TRect& r) { boundsRect_ = r; }
    TPrintJob* Job() const { return job_; }
    void SetJob(TPrintJob* job) { job_ = job; }
    int AspectDPI() const { return aspectDPI_; }

    const TPen& Pen() const { return canvas_->Pen(); }
    void SetPen(const TPen& pen) { canvas_->SetPen(pen); }
    const TBrush& Brush() const { return canvas_->Brush(); }
    void SetBrush(const TBrush& brush) { canvas_->SetBrush(brush); }
    // Pen width in millimetres: max(0, LenToDev(w)).
    void SetPenWidth(double w);

    // --- drawing in millimetres
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Line(double x1, double y1, double x2, double y2);
    // Device ellipse from (XToDev(left), YToDev(top)) to (XToDev(right) + 1, YToDev(bottom) + 1).
    void Ellipse(double left, double top, double right, double bottom);
    void FillRect(double left, double top, double right, double bottom);
    // Closed 5-point polygon, outlined and filled.
    void RectPolygon(double left, double top, double right, double bottom);
    // The box turned by angle degrees (clockwise) about its centre, as a closed polygon.
    void RotatedRect(double x1, double y1, double x2, double y2, double angle);
    // An ellipse from four cubic segments (see BezierEllipsePoints).
    void BezierEllipse(double left, double top, double right, double bottom);
    // A filled polygon through the points (closed automatically).
    void Polygon(const QPointF* points, int count);
    // Several closed polygons filled as one shape; counts[i] points each.
    void PolyPolygon(const QPointF* points, const int* counts, int polygons);
    QPoint PointToDev(double x, double y) const { return QPoint(XToDev(x), YToDev(y)); }
    // Text at the point with the surface's text alignment; nothing when FontTooSmall.
    void TextOut(double x, double y, const QString& text);
    // Word-wrapped text in the box (JustifiedTextBox); returns the height used in millimetres.
    float TextBox(const QString& text, int halign, double left, double top, double right, double bottom, int valign);
    float TextWidth(const QString& text) const;
    float TextHeight(const QString& text) const;
    // The surface's clip box in device units.
    TRect ClipRect() const;
    // Whether the device point lies in the region (regions are in device units, the point goes
    // through the surface's logical-to-device mapping first).
    bool PtInRegion(const TRegion& region, int x, int y) const;
    // The same, counting the region's holes as part of it: where an area's centre is.
    bool PtInArea(const TRegion& region, int x, int y) const;

    // The 13 points of the four-segment Bezier ellipse around the device centre.
    static void BezierEllipsePoints(int cx, int cy, int w, int h, QPoint out[13]);

    const TCanvas* Device() const override { return canvas_; }

private:
    TCanvas* canvas_;
    TFont font_;
    TRect boundsRect_{-32000, -32000, 32000, 32000};
    TPrintJob* job_ = nullptr;
    int aspectDPI_ = 0;
    bool fontTooSmall_ = false;
};
