/*
 * Converts TFont heights between pixels and points: Height -16 at 96 ppi is 12 points.
 */
#include "platform/TCanvas.h"

int TFont::Size() const {
    if (PixelsPerInch <= 0) return 0;
    return RoundHalfEven(-double(Height) * 72.0 / PixelsPerInch);
}

void TFont::SetSize(int points) {
    Height = -RoundHalfEven(double(points) * PixelsPerInch / 72.0);
}
