#pragma once

#include "platform/TRegion.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TCustomScaler;

// A named special area of a label stock, in page millimetres: a ring or small label that clips
// the figures whose centre lies in it, or a zoom target.
class TMMRgn {
public:
    enum : uint8_t { KindRect = 1, KindEllipse = 2 };
    enum : uint8_t { FlagClip = 1, FlagZoom = 2 };

    TMMRgn(uint8_t kind, QString name, uint8_t flags, double x1, double y1, double x2, double y2, float margin,
           float hole = 0);
    virtual ~TMMRgn() = default;

    const QString& Name() const { return name_; }
    uint8_t Kind() const { return kind_; }
    uint8_t Flags() const { return flags_; }
    float Margin() const { return margin_; }
    // The diameter of a ring's centre hole in mm; 0 for areas without one.
    float Hole() const { return hole_; }
    // The area grown by margin mm in device units of the scaler (for the printer's canvas with
    // unequal resolutions, through its logical-to-device mapping). Right and bottom are included.
    // A ring's hole, shrunk by the same margin, is left out.
    virtual TRegion CreateRegion(const TCustomScaler& scaler, double margin) const;
    // The bounding box, always normalised: Left <= Right, Top <= Bottom.
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Right() const { return right_; }
    double Bottom() const { return bottom_; }

private:
    QString name_;
    uint8_t kind_;
    uint8_t flags_;
    double left_, top_, right_, bottom_;
    float margin_;
    float hole_;
};

// The owning list of a stock's special areas.
class TMMRgnList {
public:
    void AddRect(const QString& name, uint8_t flags, double x1, double y1, double x2, double y2, float margin);
    void AddEllipse(const QString& name, uint8_t flags, double x1, double y1, double x2, double y2, float margin,
                    float hole = 0);
    void AddEllipseAt(const QString& name, uint8_t flags, double cx, double cy, double width, double height,
                      float margin);
    void Clear() { items_.clear(); }

    int Count() const { return int(items_.size()); }
    const TMMRgn& Items(int index) const { return *items_.at(size_t(index)); }
    bool HasClipRegions() const;
    bool HasZoomRegions() const;

private:
    std::vector<std::unique_ptr<TMMRgn>> items_;
};
