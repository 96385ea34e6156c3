/*
 * Keeps a colour's red, green and blue bytes in step with its hue, saturation and lightness. Each
 * setter stores one side, clamps or wraps it, and rebuilds the other side through ToHSL or ToRGB.
 */
#include "render/TRGBHSL.h"

#include "platform/ColorRef.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamps to [0, 1]; because the test is negated, NaN also becomes 0.
double Unit(double v) {
    if (!(v > 0)) return 0; // also NaN
    return std::min(v, 1.0);
}

// Rounds 255 * v half to even and clamps it: 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(double v) {
    return uint8_t(std::clamp(RoundHalfEven(255 * v), 0, 255));
}

double HueChannel(double m1, double m2, double h) {
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    if (6 * h < 1) return m1 + (m2 - m1) * h * 6;
    if (2 * h < 1) return m2;
    if (3 * h < 2) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
    return m1;
}

} // namespace

void TRGBHSL::SetRGB(uint8_t red, uint8_t green, uint8_t blue) {
    red_ = red;
    green_ = green;
    blue_ = blue;
    ToHSL();
}

void TRGBHSL::SetHSL(double hue, double saturation, double lightness) {
    // Only the fractional part of the hue is kept, so 1.25 becomes 0.25 and -0.25 becomes 0.75; an
    // infinite or NaN hue becomes 0.
    hue_ = std::isfinite(hue) ? hue - std::floor(hue) : 0;
    saturation_ = Unit(saturation);
    lightness_ = Unit(lightness);
    ToRGB();
}

uint32_t TRGBHSL::ColorRef() const {
    return MakeColorRef(red_, green_, blue_);
}

void TRGBHSL::SetColorRef(uint32_t colorRef) {
    SetRGB(uint8_t(ColorRefRed(colorRef)), uint8_t(ColorRefGreen(colorRef)), uint8_t(ColorRefBlue(colorRef)));
}

void TRGBHSL::ToHSL() {
    const double r = red_ / 255.0, g = green_ / 255.0, b = blue_ / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    lightness_ = (mx + mn) / 2;
    // Greys have no hue, so hue and saturation are both 0.
    if (mx == mn) {
        saturation_ = 0;
        hue_ = 0;
        return;
    }
    const double d = mx - mn;
    // Pure red: max 1 and min 0 give lightness 0.5, so the second branch gives saturation 1 / (2 -
    // 1) = 1, and the hue is 0.
    saturation_ = lightness_ < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    double h;
    if (mx == r)
        h = (g - b) / d;
    else if (mx == g)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    h /= 6;
    if (h < 0) h += 1;
    if (h >= 1) h -= 1;
    hue_ = h;
}

void TRGBHSL::ToRGB() {
    if (saturation_ == 0) {
        red_ = green_ = blue_ = ToByte(lightness_);
        return;
    }
    // Pure red back: m2 = 0.5 * 2 = 1 and m1 = 0. Red at h = 1/3 falls in the m2 band (255), green
    // at 0 starts the rising ramp (0), and blue at -1/3 wraps to 2/3, which falls in the m1 band
    // (0).
    const double m2 =
        lightness_ <= 0.5 ? lightness_ * (1 + saturation_) : lightness_ + saturation_ - lightness_ * saturation_;
    const double m1 = 2 * lightness_ - m2;
    red_ = ToByte(HueChannel(m1, m2, hue_ + 1.0 / 3));
    green_ = ToByte(HueChannel(m1, m2, hue_));
    blue_ = ToByte(HueChannel(m1, m2, hue_ - 1.0 / 3));
}
