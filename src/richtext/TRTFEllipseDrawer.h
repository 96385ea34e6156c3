#pragma once

#include "richtext/TRTFBasicDrawer.h"

#include <QtGlobal>

class TScaleCanvas;

// Where text along a circle went: radii in device units, angles in radians (clockwise from the
// positive x axis, the start angle at 0 or above; text on the inside ends before it starts). The
// characters lie between InnerRadius and OuterRadius, on the outside and on the inside alike.
struct TRTFArc {
    int InnerRadius = 0, BaselineRadius = 0, OuterRadius = 0;
    double StartAngle = 0, EndAngle = 0, Extent = 0;
};

// Rich text set character by character along a circle, on its outside reading clockwise or on its
// inside reading counter-clockwise.
class TRTFEllipseDrawer : public TRTFBasicDrawer {
public:
    // How characters are drawn on canvases other than the printer: by fonts, as filled glyph
    // outlines, or by fonts until one drawing took longer than kSlowDrawingMs.
    enum class Method { Automatic, Font, Outline };
    static constexpr qint64 kSlowDrawingMs = 100;
    // Characters drawn smaller than this (device units) show as placeholders on the screen.
    static constexpr int kSmallestCharacter = 6;

    TRTFEllipseDrawer();

    // Measures the characters; paragraph ends, alignment changes and fields are dropped first.
    void Measure(int dpi) override;

    // inner: inside the circle; align 0 left, 1 centre, 2 right (3 counts as centre) about the
    // start angle angle (degrees); letterSpacing scales the advances; radius in millimetres.
    void DrawOnArc(TScaleCanvas& canvas, bool inner, TRTFArc& arc, int align, double letterSpacing, double angle,
                   double radius, double centerY, double centerX);

    // The largest character top above the baseline and the total advance, millimetres.
    float MaxTop() const { return maxTop_; }
    float TotalWidth() const { return totalWidth_; }

    // Process-wide: the method for canvases other than the printer (Automatic unless forced).
    static void SetMethod(Method method);
    static Method CurrentMethod();
    // Whether the next drawing on such a canvas would use outlines.
    static bool UsesOutlines();
    // Notes how long a drawing by fonts took; one slower than kSlowDrawingMs switches to outlines
    // for the rest of the run.
    static void NoteFontDrawing(qint64 milliseconds);
    // Back to fonts (a fresh start, for tests).
    static void ResetTiming();

private:
    float maxTop_ = 0;
    float totalWidth_ = 0;
};
