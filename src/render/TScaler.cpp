/*
 * Holds the inputs of the millimetre-to-device conversion and caches the derived offset and scale,
 * so each per-point conversion is a multiply, a round and a subtraction. Every setter, SetZoom,
 * Init and Assign ends in the virtual Recalculate, which lets a subclass follow scale changes.
 * Init takes the resolution from the screen, from the device a subclass reports, or as one unit
 * per mm.
 */
#include "render/TScaler.h"

#include "platform/Rounding.h"
#include "platform/TCanvas.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

TCustomScaler::TCustomScaler() {
    Recalculate();
}

void TCustomScaler::Recalculate() {
    // Example: a 96 dpi screen gives 3.7795 units per mm and, at Zoom 2, a scale of 7.559.
    // XToDev(10) with zero origin and offsets is then Round(75.59) = 76, and ScrollX 20 makes it
    // 56.
    devOffsetX_ = scrollX_ + pageOffsetX_;
    devOffsetY_ = scrollY_ + pageOffsetY_;
    scaleX_ = pixelsPerMMX_ * zoom_;
    scaleY_ = pixelsPerMMY_ * zoom_;
}

void TCustomScaler::SetZoom(float zoom) {
    // Beyond these no view, bitmap or printer is meant; a damaged file's sizes can ask for them.
    zoom_ = std::isfinite(zoom) ? std::clamp(zoom, kMinZoom, kMaxZoom) : 1.0f;
    Recalculate();
}

int TCustomScaler::ScreenDpiX() {
    // A console application, or no application at all, has no primary screen to ask, so 96 is
    // returned.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* s = QGuiApplication::primaryScreen()) return RoundHalfEven(s->logicalDotsPerInchX());
    return 96;
}

int TCustomScaler::ScreenDpiY() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* s = QGuiApplication::primaryScreen()) return RoundHalfEven(s->logicalDotsPerInchY());
    return 96;
}

void TCustomScaler::Init(int kind) {
    // SetZoom already recalculates, but the resolution is only set below, so the final Recalculate
    // is still needed.
    SetZoom(1.0f);
    originX_ = originY_ = 0;
    scrollX_ = scrollY_ = 0;
    pageOffsetX_ = pageOffsetY_ = 0;
    switch (kind) {
    case InitScreen:
        pixelsPerMMX_ = float(ScreenDpiX() / 25.4);
        pixelsPerMMY_ = float(ScreenDpiY() / 25.4);
        break;
    case InitPrinter:
        // Device() is virtual. A bare scaler reports none and falls back to the screen, while a
        // subclass bound to a printer supplies its resolution and physical offsets.
        if (const TCanvas* device = Device()) {
            const TDeviceCaps& caps = device->Caps();
            pixelsPerMMX_ = float(caps.DpiX / 25.4);
            pixelsPerMMY_ = float(caps.DpiY / 25.4);
            pageOffsetX_ = caps.PhysicalOffsetX;
            pageOffsetY_ = caps.PhysicalOffsetY;
        } else {
            pixelsPerMMX_ = float(ScreenDpiX() / 25.4);
            pixelsPerMMY_ = float(ScreenDpiY() / 25.4);
        }
        break;
    default:
        // Any other kind, including 0, makes one design unit one device unit before zoom.
        pixelsPerMMX_ = pixelsPerMMY_ = 1;
        break;
    }
    Recalculate();
}

void TCustomScaler::SetScrollX(int32_t v) {
    scrollX_ = v;
    Recalculate();
}
void TCustomScaler::SetScrollY(int32_t v) {
    scrollY_ = v;
    Recalculate();
}
void TCustomScaler::SetOriginX(float v) {
    originX_ = v;
    Recalculate();
}
void TCustomScaler::SetOriginY(float v) {
    originY_ = v;
    Recalculate();
}
void TCustomScaler::SetPageOffsetX(int32_t v) {
    pageOffsetX_ = v;
    Recalculate();
}
void TCustomScaler::SetPageOffsetY(int32_t v) {
    pageOffsetY_ = v;
    Recalculate();
}
void TCustomScaler::SetPixelsPerMMX(float v) {
    pixelsPerMMX_ = v;
    Recalculate();
}
void TCustomScaler::SetPixelsPerMMY(float v) {
    pixelsPerMMY_ = v;
    Recalculate();
}

int32_t TCustomScaler::XToDev(double x) const {
    // Rounding comes before the integer offset is subtracted, so scrolling by n moves every point
    // by exactly n units.
    return ToDeviceUnits(double(RoundHalfEven((x + double(originX_)) * double(scaleX_))) - devOffsetX_);
}
int32_t TCustomScaler::YToDev(double y) const {
    return ToDeviceUnits(double(RoundHalfEven((y + double(originY_)) * double(scaleY_))) - devOffsetY_);
}
int32_t TCustomScaler::LenToDev(double l) const {
    // Lengths ignore origin and offsets, and this form uses the vertical scale, as DevToLen does;
    // horizontal extents on unequal axes need LenToDevX.
    return ToDeviceUnits(l * double(scaleY_));
}
int32_t TCustomScaler::LenToDevX(double l) const {
    return ToDeviceUnits(l * double(scaleX_));
}
int32_t TCustomScaler::LenToDevY(double l) const {
    return ToDeviceUnits(l * double(scaleY_));
}
float TCustomScaler::DevToX(int32_t px) const {
    return float((double(px) + devOffsetX_) / double(scaleX_) - double(originX_));
}
float TCustomScaler::DevToY(int32_t py) const {
    return float((double(py) + devOffsetY_) / double(scaleY_) - double(originY_));
}
float TCustomScaler::DevToLen(int32_t n) const {
    return float(double(n) / double(scaleY_));
}
float TCustomScaler::DevToLen(double n) const {
    return float(n / double(scaleY_));
}

TRect TCustomScaler::RectToDev(double left, double top, double right, double bottom) const {
    return TRect(XToDev(left), YToDev(top), XToDev(right), YToDev(bottom));
}

void TCustomScaler::Assign(const TCustomScaler& other) {
    scrollX_ = other.scrollX_;
    scrollY_ = other.scrollY_;
    originX_ = other.originX_;
    originY_ = other.originY_;
    pageOffsetX_ = other.pageOffsetX_;
    pageOffsetY_ = other.pageOffsetY_;
    pixelsPerMMX_ = other.pixelsPerMMX_;
    pixelsPerMMY_ = other.pixelsPerMMY_;
    zoom_ = other.zoom_;
    devOffsetX_ = other.devOffsetX_;
    devOffsetY_ = other.devOffsetY_;
    scaleX_ = other.scaleX_;
    scaleY_ = other.scaleY_;
    // Recomputing from the copied inputs yields the same derived values, but it runs any override,
    // such as a canvas scaler's font update.
    Recalculate();
}

float TCustomScaler::SnapToGrid(double value, int steps) {
    // Example: steps 4 snaps 1.3 to 1.25, and 1.125 gives 4.5, which rounds to even 4 and so to
    // 1.0.
    if (steps == 0) steps = 1;
    return float(double(RoundHalfEven(value * steps)) / steps);
}
