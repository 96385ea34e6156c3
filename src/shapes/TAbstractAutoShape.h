#pragma once

#include "platform/TRect.h"
#include "shapes/THandleBlock.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <functional>
#include <span>

class TCanvas;
class TFillData;

// A ready-made outline drawn in device units from a centre, a size, an angle (degrees, clockwise
// on the page) and up to eight adjustment handles. Shapes are created by name through
// TAutoShapeFactory; each class sets up its default handles in its constructor.
class TAbstractAutoShape {
public:
    TAbstractAutoShape() = default;
    virtual ~TAbstractAutoShape() = default;
    TAbstractAutoShape(const TAbstractAutoShape&) = delete;
    TAbstractAutoShape& operator=(const TAbstractAutoShape&) = delete;

    // The class name under which the shape is registered and stored.
    virtual QString ShapeName() const = 0;

    // The device rectangle the shape covers (right and bottom just outside).
    virtual TRect GetBounds() = 0;
    // The rectangle to repaint when the shape changes.
    virtual TRect GetInvalidRect() { return GetBounds(); }
    // Strokes the outline with the canvas's current pen.
    virtual void DrawOutline(TCanvas& canvas) = 0;
    // Paints the interior with the fill, then the outline with the current pen.
    virtual void Draw(TCanvas& canvas, const TFillData& fill) = 0;
    // True when (x, y) lies within the tolerance of the outline or, unless outlineOnly, inside.
    virtual bool HitTest(int x, int y, int tolerance, bool outlineOnly) = 0;
    // Stores a handle record (index below the handle count) and marks the outline for
    // rebuilding; fires OnChange.
    virtual void SetHandle(int index, const THandleRecord& record);
    // Asks for the shape's rectangle to be repainted, without erasing.
    void Invalidate(const std::function<void(const TRect&)>& invalidateRect) { invalidateRect(GetInvalidRect()); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    int CenterX() const { return cx_; }
    int CenterY() const { return cy_; }
    double Angle() const { return angle_; }
    // Each setter marks the outline for rebuilding only when the value changes.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetCenterX(int x);
    void SetCenterY(int y);
    void SetAngle(double angle);
    void SetGeometry(int centerX, int centerY, int width, int height, double angle);

    const THandleBlock& Handles() const { return handles_; }
    // Takes a whole block (from a file or the tracker) and marks the outline for rebuilding.
    void SetHandles(const THandleBlock& block);
    // The device position of a handle, turned with the shape.
    QPoint HandlePoint(int index) const;
    // Moves a handle towards a device point: the point is turned back by the angle, converted to
    // the handle's fractions (or radius and angle) and each coordinate clamped into its range.
    // False for an index that is no handle.
    bool DragHandle(int index, QPoint devicePoint);

    bool IsDirty() const { return dirty_; }

    // Fired after a handle changed.
    std::function<void()> OnChange;

    // Shared geometry helpers, all in device units.
    // Turns p about the centre by the angle (degrees) and rounds; sine and cosine of the last
    // angle are kept, since a shape turns all its points by the same one.
    QPoint RotatePoint(QPointF p, QPointF centre, double angle) const;
    static double Clamp(double value, double low, double high);
    // The bounding rectangle of the points, with right and bottom one beyond the last point.
    static TRect PointsBounds(std::span<const QPoint> points);
    // True when p lies within the tolerance of the polyline through the points.
    static bool NearPolyline(std::span<const QPoint> points, int tolerance, QPoint p);
    // (cx + Round(cos a · factor · width), cy + Round(sin a · factor · height)), a in degrees.
    QPoint EllipsePoint(double angle, double factor) const;
    double LeftF() const { return cx_ - width_ / 2.0; }
    double TopF() const { return cy_ - height_ / 2.0; }
    double RightF() const { return cx_ + width_ / 2.0; }
    double BottomF() const { return cy_ + height_ / 2.0; }

protected:
    // Appends a default handle; its index, or -1 when the block is full.
    int AddHandle(double xValue, double xMin, double xMax, double yValue, double yMin, double yMax);
    int AddPolarHandle(double radius, double radiusMin, double radiusMax, double angle, double angleMin,
                       double angleMax);
    void SetDirty() { dirty_ = true; }
    void ClearDirty() { dirty_ = false; }
    // The handle block for shapes that adjust their own limits.
    THandleBlock& MutableHandles() { return handles_; }

private:
    int width_ = 0, height_ = 0, cx_ = 0, cy_ = 0;
    double angle_ = 0;
    THandleBlock handles_;
    bool dirty_ = true;

    mutable double cachedAngle_ = 0;
    mutable double cachedSin_ = 0;
    mutable double cachedCos_ = 1;
};
