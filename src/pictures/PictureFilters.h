#pragma once

#include "platform/TPackedDIB.h"

#include <functional>

// Colour corrections on a picture's pixels, changed in place. They work on 24-bit DIBs (blue,
// green, red) and 32-bit DIBs (blue, green, red and a fourth byte that stays as it is); a DIB of
// another depth, or an empty one, is left unchanged. The progress callback, when given, receives
// percentages from 0 to 100 as the rows are done.
using TFilterProgress = std::function<void(int percent)>;

// Lightness, contrast and intensity in [-1, 1], gamma in [0.0001, 100]; 0, 0, 0, 1 changes nothing.
// A value outside its range throws TImagingError and leaves the picture alone.
void AdjustHKIG(TPackedDIB& dib, const TFilterProgress& progress, double lightness, double contrast, double intensity,
                double gamma);

// Shifts hue (in turns), saturation and lightness (both in [0, 1] units, the result held to [0, 1]).
void AdjustHSL(TPackedDIB& dib, const TFilterProgress& progress, double hueShift, double saturationShift,
               double lightnessShift);

// Black and white, or tinted with one colour: every pixel becomes the colour of the given hue and
// saturation whose lightness is the pixel's mean of red, green and blue. Saturation 0 gives grey.
void Colorize(TPackedDIB& dib, const TFilterProgress& progress, double saturation, double hue);
