#pragma once

#include <QCache>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QSize>

// What opaque pictures stretched onto an image surface left there, so that a stretch made again
// unchanged can copy those pixels instead of sampling the picture anew. A view draws the same
// gradients and photos frame after frame: sampling a large raster down into a small box reads
// much of the raster from memory every time, while what it leaves is only as large as the box.
//
// A stretch is the same when the picture (by its cache key, which changes with its pixels), the
// destination and source rectangles, the surface's size and the clip (element by element) are.
// Only opaque pictures drawn over the surface qualify: their pixels do not depend on what lay
// beneath. One stretch is kept per picture; beyond the budget the least recently used ones go.
class TStretchCache {
public:
    struct Stretch {
        qint64 picture = 0;
        QRect dest;
        QRect source;
        QSize surface;
        bool clipped = false;
        QPainterPath clip; // device units, when clipped
        bool operator==(const Stretch& other) const;
    };

    explicit TStretchCache(qsizetype budgetBytes) { SetBudget(budgetBytes); }

    void SetBudget(qsizetype bytes);
    // The pixels the same stretch left within its destination, or nullptr.
    const QImage* Find(const Stretch& stretch);
    // Keeps the pixels of the destination as the stretch left them (outside the clip they are
    // whatever the surface held: they are never drawn again).
    void Keep(const Stretch& stretch, QImage pixels);

private:
    struct Entry {
        Stretch stretch;
        QImage pixels;
    };
    QCache<qint64, Entry> entries_; // by picture; costs in kilobytes
};
