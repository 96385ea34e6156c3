#include "render/TMMRgnList.h"

#include "platform/TCanvas.h"
#include "render/TScaler.h"

#include <algorithm>

TMMRgn::TMMRgn(uint8_t kind, QString name, uint8_t flags, double x1, double y1, double x2, double y2, float margin)
    : name_(std::move(name)), kind_(kind), flags_(flags), left_(std::min(x1, x2)), top_(std::min(y1, y2)),
      right_(std::max(x1, x2)), bottom_(std::max(y1, y2)), margin_(margin) {}

void TMMRgnList::AddRect(const QString& name, uint8_t flags, double x1, double y1, double x2, double y2, float margin) {
    items_.push_back(std::make_unique<TMMRgn>(TMMRgn::KindRect, name, flags, x1, y1, x2, y2, margin));
}

void TMMRgnList::AddEllipse(const QString& name, uint8_t flags, double x1, double y1, double x2, double y2,
                            float margin) {
    items_.push_back(std::make_unique<TMMRgn>(TMMRgn::KindEllipse, name, flags, x1, y1, x2, y2, margin));
}

void TMMRgnList::AddEllipseAt(const QString& name, uint8_t flags, double cx, double cy, double width, double height,
                              float margin) {
    AddEllipse(name, flags, cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2, margin);
}

bool TMMRgnList::HasClipRegions() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& r) { return r->Flags() & TMMRgn::FlagClip; });
}

bool TMMRgnList::HasZoomRegions() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& r) { return r->Flags() & TMMRgn::FlagZoom; });
}

TRegion TMMRgn::CreateRegion(const TCustomScaler& scaler, double margin) const {
    QPoint a(scaler.XToDev(left_ - margin), scaler.YToDev(top_ - margin));
    QPoint b(scaler.XToDev(right_ + margin), scaler.YToDev(bottom_ + margin));
    // On a printer with unequal resolutions the canvas draws in a square logical grid, while
    // regions are in device units.
    if (const TCanvas* device = scaler.Device(); device && device->IsPrinter() && device->HasMapping()) {
        a = device->LogicalToDevice(a);
        b = device->LogicalToDevice(b);
    }
    if (kind_ == KindEllipse) return TRegion::Ellipse(a.x(), a.y(), b.x() + 1, b.y() + 1);
    return TRegion::Rect(a.x(), a.y(), b.x() + 1, b.y() + 1);
}
