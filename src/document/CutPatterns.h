#pragma once

#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

// The dotted cut lines printed on sheets that are cut apart after printing (page millimetres).
struct CutPattern {
    std::vector<QLineF> lines;
    std::vector<QRectF> rects;
    bool IsEmpty() const { return lines.empty() && rects.empty(); }
};

// The pattern of a name such as "TA_DINA6"; empty for any other name.
CutPattern CutPatternByName(const QString& name);
