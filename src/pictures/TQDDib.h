#pragma once

#include "platform/TPackedDIB.h"

#include <QRect>
#include <functional>

class QPainter;

// Holds the picture a filter preview shows or works on. A picture of more than LargeBytes is
// reduced when it enters, which bounds the work of every filter on it.
class TQDDib {
public:
    static constexpr qint64 LargeBytes = 15210000;

    // Takes the picture (an empty one clears the holder) and tells OnChange.
    void SetDIB(TPackedDIB dib);
    const TPackedDIB& DIB() const { return dib_; }
    bool IsEmpty() const { return dib_.IsEmpty(); }
    int Width() const { return header_.biWidth; }
    int Height() const { return header_.biHeight; }
    int BitCount() const { return header_.biBitCount; }

    // Draws the picture stretched into the rectangle; reduced first when the rectangle is smaller
    // than the picture, so the reduction averages instead of dropping pixels.
    void Draw(QPainter& painter, const QRect& rectangle) const;

    std::function<void()> OnChange;

private:
    TPackedDIB dib_;
    BitmapInfoHeader header_;
};
