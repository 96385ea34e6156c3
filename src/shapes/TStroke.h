#pragma once

#include <cstdint>

// One drawing step of a contour. A curve starts at the current point, the end of the step before.
struct TStroke {
    enum Kind : uint8_t { Move = 0, Line = 1, Quad = 2, Cubic = 3 };

    uint8_t Kind = Move;
    // Move and line: the point. Quadratic: control, end. Cubic: first control, second control, end.
    float P1x = 0, P1y = 0;
    float P2x = 0, P2y = 0;
    float P3x = 0, P3y = 0;

    bool operator==(const TStroke&) const = default;
};
