#pragma once

#include <QCursor>
#include <QPoint>

#include <cstdlib>

// The mouse cursors of the handles, by number: 200 the rotation arrow; 201 to 204 the rotation
// arrow labelled with its step (15, 10, 5 and 1 degrees); 205 the rotation arrow for the finest
// step; 210 the small arrow of end points and adjustment handles; 211 to 214 the double arrows
// vertical, top-left to bottom-right, horizontal and top-right to bottom-left. The double arrows
// are the platform's own; the rotation arrows are drawn once, on first use.
class TrackerCursors {
public:
    enum : int {
        None = 0,
        Rotate = 200,
        Rotate15 = 201,
        Rotate10 = 202,
        Rotate5 = 203,
        Rotate1 = 204,
        RotateFine = 205,
        Point = 210,
        SizeVertical = 211,
        SizeFalling = 212,
        SizeHorizontal = 213,
        SizeRising = 214,
    };

    // The cursor of the number; the plain arrow for a number that is none of the above.
    static QCursor Cursor(int number);
    // The cursor of the rotation handle for a step in degrees (15, 10, 5, 1, anything finer).
    static int RotationCursor(double step);
};

// A point within four pixels of a handle, across and down, is on it.
inline bool IsNearHandle(const QPoint& p, const QPoint& handle) {
    return std::abs(p.x() - handle.x()) <= 4 && std::abs(p.y() - handle.y()) <= 4;
}
