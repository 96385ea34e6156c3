#pragma once

#include "platform/TRect.h"

#include <QString>

class TScaleCanvas;

// The arc that a text on a circle covered when it was last drawn: radii in device units, angles
// in radians (measured with y growing downward).
struct TCircleArc {
    int InnerRadius = 0, OuterRadius = 0;
    double StartAngle = 0, EndAngle = 0, Span = 0;
};

// How a text on a circle is laid out and drawn.
struct TCircleTextStyle {
    int Style = 0;              // 0 along the top of the circle, 1 along the bottom
    double LetterSpacing = 1.2; // the factor that stretches every advance but the last
    double Angle = 0;           // degrees, clockwise
    bool GlyphOutlines = false; // draw outlines instead of turned fonts (printers that cannot turn them)
};

// Draws the text along the circle inscribed in the device square in the canvas's current font and
// colour, and returns the arc it covered. Nothing is drawn for a square narrower than 2 units.
// Afterwards the text alignment is left/top and the escapement 0.
TCircleArc DrawCircleText(TScaleCanvas& canvas, const TRect& square, const QString& text,
                          const TCircleTextStyle& style);

// Whether the device point, relative to the circle's centre, lies on the arc (2 units of tolerance
// on the radii).
bool CircleArcHit(const TCircleArc& arc, int style, int dx, int dy);

// Whether the printer may not turn fonts (settings "Drucker" / "NoRotate" = 1).
bool PrinterDrawsGlyphOutlines();
