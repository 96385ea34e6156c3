#pragma once

#include "platform/TCanvas.h"

#include <QString>

// Word-wrapped text in a device box (halign 0 left, 1 centre, 2 right, 3 justify; valign 0 top,
// 1 centre, 2 bottom). Lines break at spaces and at CR LF; a word wider than the box is cut.
// Justified lines spread the free width over their spaces through a per-character advance
// array; the last line of a paragraph stays left-aligned. Returns the height used (0 for a box
// without width or height, which draws nothing).
int JustifiedTextBox(TCanvas& canvas, const QString& text, const TRect& rect, int valign, int halign);

// Flags of RotatedTextBox.
enum : unsigned {
    RTB_LEFT = 1,
    RTB_CENTER = 2,
    RTB_RIGHT = 4,
    RTB_JUSTIFY = 8,
    RTB_TOP = 0x10,
    RTB_VCENTER = 0x20,
    RTB_BOTTOM = 0x40,
    RTB_MEASURE = 0x80, // measure only, draw nothing
};

// Multi-line text in a device box, the whole block turned by angle degrees (clockwise) about the
// box's centre. bounds receives the box of the drawn lines in unrotated device coordinates,
// allFitted (optional) whether all text fitted. Returns the height of the block. Stops after
// 10000 lines or when a line makes no progress. The canvas font's escapement is 0 afterwards.
int RotatedTextBox(TCanvas& canvas, const QString& text, const TRect& rect, TRect& bounds, unsigned flags, double angle,
                   bool* allFitted = nullptr);
