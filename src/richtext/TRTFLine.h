#pragma once

#include <cstdint>

// One laid-out line: a range of tokens with the sizes the drawing needs.
struct TRTFLine {
    float Height = 0; // the largest token height, millimetres
    int MaxDevAscent = 0;
    float Width = 0; // the sum of the token widths, millimetres
    int Breaks = 0;
    bool ParEnd = false;
    int First = 0, Last = -1;
    uint8_t Alignment = 0;
};
