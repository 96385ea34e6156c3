#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Device units are whole numbers; conversions round halves to even, as the program always has.
// Values outside the integer range saturate, and NaN becomes 0.
inline int32_t RoundHalfEven(double v) {
    if (!(v == v)) return 0;
    const double r = std::nearbyint(v); // the default rounding mode is to nearest, ties to even
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

// Device coordinates are kept within ±2^28 (kilometres at any resolution), so that sums of a few
// of them, as bounds and paint rectangles form, cannot overflow whatever a damaged file holds.
constexpr double kMaxDeviceUnits = double(1 << 28);
inline int32_t ToDeviceUnits(double v) {
    return RoundHalfEven(v < -kMaxDeviceUnits ? -kMaxDeviceUnits : v > kMaxDeviceUnits ? kMaxDeviceUnits : v);
}

// Rounds to a number of decimals, ties to even on the scaled value.
inline double RoundDecimalsHalfEven(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    if (!std::isfinite(v * f)) return v;
    return std::nearbyint(v * f) / f;
}
