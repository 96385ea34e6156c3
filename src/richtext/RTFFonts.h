#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <cstdint>

// Whether text in the named font can be drawn as its writer meant: the family is installed, or
// fontconfig knows a metric-compatible family for it ("Arial" drawn with "Liberation Sans" keeps
// every line break). Any other name would be drawn with some unrelated fallback family.
bool RTFFontInstalled(const QString& family);

// The family a token is drawn with: "Default" stands for "Arial".
QString RTFDrawingFontName(const QString& family);

// A font's measurements at an em size of kEmPixels, with its character advances as they are asked
// for. Unhinted and without kerning, so they scale linearly to any size and resolution and stay the
// same from run to run; one set per face serves every size.
class TRTFFontMetrics {
public:
    static constexpr int kEmPixels = 1024;

    TRTFFontMetrics(const QString& family, uint8_t style);

    double Ascent = 0, Descent = 0, ExternalLeading = 0, InternalLeading = 0;
    double Height() const { return Ascent + Descent; }
    // The advance of the character at text[index]; a surrogate pair counts on its first unit, its
    // second unit advances by 0.
    double Advance(const QString& text, int index) const;

    // Shared and cached per family, weight and slant; user-interface thread only.
    static const TRTFFontMetrics& Get(const QString& family, uint8_t style);

private:
    QFont font_;
    QFontMetricsF metrics_;
    mutable QHash<char32_t, double> advances_;
};
