#pragma once

#include <numbers>

// Degrees to radians. Transformations and gradients multiply by kDegToRad; the shape outlines use
// Radians(), which rounds differently in the last bit. Each keeps its own so that every drawing
// stays exactly as it was.
inline constexpr double kDegToRad = 0.017453292519943295769;

inline double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
