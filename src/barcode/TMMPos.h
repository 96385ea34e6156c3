#pragma once

// Geometry in single-precision millimetres: a centre and a size. Each setter stores the value and
// sets Changed only when it differs from the stored one.
class TMMPos {
public:
    virtual ~TMMPos() = default;

    float CenterY = 0, CenterX = 0, Width = 0, Height = 0;
    bool Changed = false;

    virtual void SetCenterX(float v);
    virtual void SetCenterY(float v);
    virtual void SetHeight(float v);
    virtual void SetWidth(float v);

    double Left() const { return double(CenterX) - double(Width) / 2; }
    double Right() const { return double(CenterX) + double(Width) / 2; }
    double Top() const { return double(CenterY) - double(Height) / 2; }
    double Bottom() const { return double(CenterY) + double(Height) / 2; }
};
