#pragma once

#include <cstdint>

// A colour held both as red, green, blue bytes and as hue, saturation, lightness in [0, 1];
// setting either side recomputes the other.
class TRGBHSL {
public:
    TRGBHSL() = default;
    explicit TRGBHSL(uint32_t colorRef) { SetColorRef(colorRef); }

    uint8_t Red() const { return red_; }
    uint8_t Green() const { return green_; }
    uint8_t Blue() const { return blue_; }
    double Hue() const { return hue_; }
    double Saturation() const { return saturation_; }
    double Lightness() const { return lightness_; }

    void SetRGB(uint8_t red, uint8_t green, uint8_t blue);
    // Values are held to [0, 1]; the hue wraps.
    void SetHSL(double hue, double saturation, double lightness);
    void SetHue(double hue) { SetHSL(hue, saturation_, lightness_); }
    void SetSaturation(double saturation) { SetHSL(hue_, saturation, lightness_); }
    void SetLightness(double lightness) { SetHSL(hue_, saturation_, lightness); }

    // 0x00BBGGRR
    uint32_t ColorRef() const;
    void SetColorRef(uint32_t colorRef);

private:
    void ToHSL();
    void ToRGB();

    uint8_t red_ = 0, green_ = 0, blue_ = 0;
    double hue_ = 0, saturation_ = 0, lightness_ = 0;
};
