/*
 * Keeps a list of named rectangular and elliptic areas in page millimetres and makes device
 * regions from them. The constructor stores each box normalised, so CreateRegion can grow it by a
 * margin on every side. It maps the corners through the scaler, and on a mapped printer canvas
 * also from logical to device units. For a ring it cuts out the centre hole, shrunk by the same
 * margin.
 */
#include "render/TMMRgnList.h"

#include "platform/TCanvas.h"
#include "render/TScaler.h"

#include <algorithm>

// Storing min and max lets callers give the corners in either order; a negative hole is stored as
// 0.
TMMRgn::TMMRgn(uint8_t kind, QString name, uint8_t flags, double x1, double y1, double x2, double y2, float margin,
               float hole)
    : name_(std::move(name)), kind_(kind), flags_(flags), left_(std::min(x1, x2)), top_(std::min(y1, y2)),
      right_(std::max(x1, x2)), bottom_(std::max(y1, y2)), margin_(margin), hole_(std::max(hole, 0.0f)) {}

void TMMRgnList::AddRect(const QString& name, uint8_t flags, double x1, double y1, double x2, double y2, float margin) {
    items_.push_back(std::make_unique<TMMRgn>(TMMRgn::KindRect, name, flags, x1, y1, x2, y2, margin));
}

void TMMRgnList::AddEllipse(const QString& name, uint8_t flags, double x1, double y1, double x2, double y2,
                            float margin, float hole) {
    items_.push_back(std::make_unique<TMMRgn>(TMMRgn::KindEllipse, name, flags, x1, y1, x2, y2, margin, hole));
}

void TMMRgnList::AddEllipseAt(const QString& name, uint8_t flags, double cx, double cy, double width, double height,
                              float margin) {
    // Turns centre and size into two corners; areas added this way have no hole.
    AddEllipse(name, flags, cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2, margin);
}

bool TMMRgnList::HasClipRegions() const {
    // Flags can be combined, so an area can count as both a clip and a zoom region.
    return std::any_of(items_.begin(), items_.end(), [](const auto& r) { return r->Flags() & TMMRgn::FlagClip; });
}

bool TMMRgnList::HasZoomRegions() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& r) { return r->Flags() & TMMRgn::FlagZoom; });
}

TRegion TMMRgn::CreateRegion(const TCustomScaler& scaler, double margin) const {
    // The device box of left..right, top..bottom (mm); on a printer with unequal resolutions the
    // canvas draws in a square logical grid, while regions are in device units.
    const auto deviceBox = [&scaler](double left, double top, double right, double bottom) {
        QPoint a(scaler.XToDev(left), scaler.YToDev(top));
        QPoint b(scaler.XToDev(right), scaler.YToDev(bottom));
        if (const TCanvas* device = scaler.Device(); device && device->IsPrinter() && device->HasMapping()) {
            a = device->LogicalToDevice(a);
            b = device->LogicalToDevice(b);
        }
        // One is added to right and bottom so those edges are included in the region.
        return TRect{a.x(), a.y(), b.x() + 1, b.y() + 1};
    };
    const TRect box = deviceBox(left_ - margin, top_ - margin, right_ + margin, bottom_ + margin);
    // Rectangles ignore the hole.
    if (kind_ != KindEllipse) return TRegion::Rect(box);
    TRegion region = TRegion::Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    // A 10 mm hole with a 1 mm margin leaves a radius of 4 mm; a margin of 5 mm or more leaves no
    // hole.
    if (const double radius = hole_ / 2 - margin; radius > 0) {
        const double cx = (left_ + right_) / 2, cy = (top_ + bottom_) / 2;
        const TRect hole = deviceBox(cx - radius, cy - radius, cx + radius, cy + radius);
        region.CombineWith(TRegion::Ellipse(hole.Left, hole.Top, hole.Right, hole.Bottom), TRegion::Combine::Diff);
    }
    return region;
}
