#pragma once

#include <QCursor>
#include <QImage>

// The cursors of the drawing tools, by their numbers (101 line ... 121 counter; 117 the zoom tool
// with Ctrl held): a crosshair whose centre is the hot spot, with a small glyph of the tool below
// and to the right. Drawn at run time; numbers without a glyph give the plain crosshair.
class ToolCursors {
public:
    static constexpr int kSize = 32;
    static constexpr int kHotSpot = 8;

    // Needs a QGuiApplication; the cursors are made once and kept for the program's life.
    static QCursor Cursor(int number);
    // The picture of a cursor (transparent background).
    static QImage Image(int number);
    // Whether the number has a glyph of its own.
    static bool HasGlyph(int number);
};
