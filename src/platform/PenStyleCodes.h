#pragma once

#include "platform/TCanvas.h"

#include <cstdint>
#include <iterator>

// The numeric pen styles that label files and metafiles store, in the order of TPenStyle.
enum TPenStyleCode : int32_t {
    kPenCodeSolid = 0,
    kPenCodeDash = 1,
    kPenCodeDot = 2,
    kPenCodeDashDot = 3,
    kPenCodeDashDotDot = 4,
    kPenCodeNull = 5,
    kPenCodeInsideFrame = 6,
};

// The canvas style of each code, indexed by the code.
inline constexpr TPenStyle kPenStyleOfCode[] = {TPenStyle::Solid,      TPenStyle::Dash,       TPenStyle::Dot,
                                                TPenStyle::DashDot,    TPenStyle::DashDotDot, TPenStyle::Clear,
                                                TPenStyle::InsideFrame};

// The canvas style of a stored code; codes we do not know draw solid.
inline TPenStyle PenStyleFromCode(int32_t code) {
    return code >= 0 && code < int32_t(std::size(kPenStyleOfCode)) ? kPenStyleOfCode[code] : TPenStyle::Solid;
}

// The code a file stores for a canvas style.
inline TPenStyleCode PenStyleCode(TPenStyle style) {
    for (int32_t code = 0; code < int32_t(std::size(kPenStyleOfCode)); ++code)
        if (kPenStyleOfCode[code] == style) return TPenStyleCode(code);
    return kPenCodeSolid;
}
