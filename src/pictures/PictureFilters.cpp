/*
 * Applies colour filters to packed DIBs in place. ForEachPixel walks the rows of 24- or 32-bit
 * pictures and reports progress. AdjustHKIG builds a 256-entry table per call and maps each colour
 * byte through it. AdjustHSL converts each pixel to hue, saturation and lightness and back.
 * Colorize precomputes one colour per mean brightness.
 */
#include "pictures/PictureFilters.h"

#include "platform/ImagingError.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// a × b / c rounded half away from zero; the progress formulas are written with it.
int MulDivPercent(qint64 a, qint64 b, qint64 c) {
    // For non-negative values this rounds halves up: 100 × 1 / 3 gives (100 + 1) / 3 = 33, and 100
    // × 1 / 2 gives 50.
    return int((a * b + c / 2) / c);
}

// Calls pixel(bgr) for the first three bytes of every pixel, reporting progress as rows are done:
// after every row for 24 bits, at the first pixel of every row for 32 bits. A single row or pixel
// reports 100 instead of dividing by zero.
template <class PixelFn> void ForEachPixel(TPackedDIB& dib, const TFilterProgress& progress, PixelFn pixel) {
    if (dib.IsEmpty()) return;
    const int bits = dib.BitCount();
    if (bits != 24 && bits != 32) return;
    const int width = dib.Width();
    const int height = dib.Height();
    if (bits == 24) {
        for (int row = 0; row < height; ++row) {
            uchar* p = dib.MemoryRow(row);
            for (int x = 0; x < width; ++x, p += 3)
                pixel(p);
            // For 24 bits the report follows the row, so the last row gives 100. With 5 rows, row
            // 2 reports (200 + 2) / 4 = 50.
            if (progress) progress(height > 1 ? MulDivPercent(100, row, height - 1) : 100);
        }
    } else {
        const qint64 last = qint64(width) * height - 1;
        for (int row = 0; row < height; ++row) {
            // For 32 bits the report comes before the row and counts pixels done. With 10 × 3
            // pixels, row 2 reports (2000 + 14) / 29 = 69.
            if (progress) progress(last > 0 ? MulDivPercent(100, qint64(row) * width, last) : 100);
            uchar* p = dib.MemoryRow(row);
            for (int x = 0; x < width; ++x, p += 4)
                pixel(p);
        }
    }
}

void ApplyTable(TPackedDIB& dib, const TFilterProgress& progress, const std::array<uchar, 256>& t) {
    ForEachPixel(dib, progress, [&](uchar* p) {
        // Only blue, green and red go through the table; a fourth byte is not touched.
        p[0] = t[p[0]];
        p[1] = t[p[1]];
        p[2] = t[p[2]];
    });
}

struct Hsl {
    double h, s, l;
};

Hsl ToHsl(uchar red, uchar green, uchar blue) {
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    // Lightness is the mean of the extremes. A grey pixel keeps hue and saturation at 0.
    Hsl c{0, 0, (max + min) / 2};
    if (max == min) return c;
    const double d = max - min;
    c.s = c.l < 0.5 ? d / (max + min) : d / (2 - max - min);
    // Hue comes out in turns in [0, 1): pure green gives 2 / 6, one third.
    if (max == r)
        c.h = (g - b) / d;
    else if (max == g)
        c.h = (b - r) / d + 2;
    else
        c.h = (r - g) / d + 4;
    c.h /= 6;
    if (c.h < 0) c.h += 1;
    return c;
}

uchar ToByte(double v) {
    // Half steps round to even: 0.5 gives 127.5, which becomes 128.
    return uchar(std::clamp(RoundHalfEven(v * 255), 0, 255));
}

// x is the hue in turns, wrapped once into [0, 1]. For h 0, s 1, l 0.5, red uses x = 1/3 and takes
// q = 1, giving 255. Green at x 0 and blue at x 2/3 take p = 0.
double Channel(double p, double q, double x) {
    if (x < 0) x += 1;
    if (x > 1) x -= 1;
    if (6 * x < 1) return p + (q - p) * 6 * x;
    if (2 * x < 1) return q;
    if (3 * x < 2) return p + (q - p) * (2.0 / 3 - x) * 6;
    return p;
}

// Writes blue, green, red.
void ToBgr(const Hsl& c, uchar* out) {
    if (c.s == 0) {
        out[0] = out[1] = out[2] = ToByte(c.l);
        return;
    }
    const double q = c.l <= 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2 * c.l - q;
    out[2] = ToByte(Channel(p, q, c.h + 1.0 / 3));
    out[1] = ToByte(Channel(p, q, c.h));
    out[0] = ToByte(Channel(p, q, c.h - 1.0 / 3));
}

void CheckRange(double v, double low, double high, const char* message) {
    // Written as a negated range test so that NaN fails too.
    if (!(v >= low && v <= high)) throw TImagingError(ImagingErrorCode::InvalidArgument, QString::fromUtf8(message));
}

} // namespace

void AdjustHKIG(TPackedDIB& dib, const TFilterProgress& progress, double lightness, double contrast, double intensity,
                double gamma) {
    CheckRange(lightness, -1, 1, "prozHelligkeit außerhalb von -1..1");
    CheckRange(contrast, -1, 1, "prozKontrast außerhalb von -1..1");
    CheckRange(intensity, -1, 1, "prozIntensitaet außerhalb von -1..1");
    CheckRange(gamma, 0.0001, 100, "gamma außerhalb von 0,0001..100");

    // k is 1 at contrast 0, 128 at contrast 1 and 1/128 at contrast -1.
    const double k = contrast >= 0 ? 128 / (128 - 127 * contrast) : (127 * contrast + 128) / 128;
    const int lift = RoundHalfEven(lightness * 255);
    std::array<uchar, 256> table;
    for (int i = 0; i < 256; ++i) {
        // The steps chain gamma, lift, contrast around 128 and intensity, clamping only at the
        // end. With gamma 1, lightness 0.1 (lift 26) and contrast 0.5, input 64 becomes 90, then
        // about 53.
        int t = RoundHalfEven(std::pow(i / 255.0, 1 / gamma) * 255);
        t += lift;
        t = RoundHalfEven(k * (t - 128) + 128);
        t = RoundHalfEven((intensity + 1) * t);
        table[i] = uchar(std::clamp(t, 0, 255));
    }
    // All arguments are checked before the table is built, so a throw leaves every pixel as it
    // was.
    ApplyTable(dib, progress, table);
}

void AdjustHSL(TPackedDIB& dib, const TFilterProgress& progress, double hueShift, double saturationShift,
               double lightnessShift) {
    // A non-finite shift leaves the picture untouched and reports no progress.
    if (!std::isfinite(hueShift) || !std::isfinite(saturationShift) || !std::isfinite(lightnessShift)) return;
    ForEachPixel(dib, progress, [&](uchar* p) {
        Hsl c = ToHsl(p[2], p[1], p[0]);
        c.h += hueShift;
        // Into (0, 1]; the shifts the dialogs make are within one turn, larger ones are reduced first.
        c.h -= std::floor(c.h);
        // A hue landing exactly on a whole turn becomes 1 rather than 0, which Channel wraps to
        // the same colour: 0.5 + 0.5 gives 1.
        if (c.h <= 0) c.h += 1;
        c.s = std::clamp(c.s + saturationShift, 0.0, 1.0);
        c.l = std::clamp(c.l + lightnessShift, 0.0, 1.0);
        ToBgr(c, p);
    });
}

void Colorize(TPackedDIB& dib, const TFilterProgress& progress, double saturation, double hue) {
    if (!std::isfinite(saturation) || !std::isfinite(hue)) return;
    saturation = std::clamp(saturation, 0.0, 1.0);
    std::array<std::array<uchar, 3>, 256> colors;
    for (int i = 0; i < 256; ++i)
        ToBgr(Hsl{hue - std::floor(hue), saturation, i / 255.0}, colors[i].data());
    ForEachPixel(dib, progress, [&](uchar* p) {
        // The mean truncates: bytes 10, 20 and 31 give 61 / 3 = 20, and it never exceeds 255.
        const auto& c = colors[(p[0] + p[1] + p[2]) / 3];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
    });
}
