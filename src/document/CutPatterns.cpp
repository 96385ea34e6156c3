#include "document/CutPatterns.h"

namespace {

void AcrossAt(CutPattern& p, std::initializer_list<double> ys) {
    for (double y : ys)
        p.lines.emplace_back(0, y, 210, y);
}

void DownAt(CutPattern& p, std::initializer_list<double> xs) {
    for (double x : xs)
        p.lines.emplace_back(x, 0, x, 297);
}

void Grid(CutPattern& p, int columns, int rows, double left, double top, double width, double height, double stepX,
          double stepY) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            p.rects.emplace_back(left + c * stepX, top + r * stepY, width, height);
}

} // namespace

CutPattern CutPatternByName(const QString& name) {
    CutPattern p;
    if (name == u"TA_DINA5") {
        AcrossAt(p, {148.5});
    } else if (name == u"TA_DINA6") {
        AcrossAt(p, {148.5});
        DownAt(p, {105});
    } else if (name == u"TA_DINA7") {
        AcrossAt(p, {74, 148, 222, 296});
        DownAt(p, {105});
    } else if (name == u"TA_DINA8") {
        AcrossAt(p, {74, 148, 222, 296});
        DownAt(p, {1, 53, 105, 157, 209});
    } else if (name == u"TA_DINA9") {
        AcrossAt(p, {37, 74, 111, 148, 185, 222, 259, 296});
        DownAt(p, {1, 53, 105, 157, 209});
    } else if (name == u"TA_DINLANG") {
        AcrossAt(p, {43.5, 253.5});
        p.lines.emplace_back(105, 43.5, 105, 253.5);
    } else if (name == u"TA_100x60") {
        p.rects.emplace_back(55, 15, 100, 120);
        p.rects.emplace_back(55, 163.5, 100, 120);
    } else if (name == u"TA_95x42") {
        Grid(p, 2, 2, 20, 26.75, 85, 95, 85, 148.5);
    } else if (name == u"TA_240x90") {
        p.rects.emplace_back(15, 28.5, 180, 240);
    } else if (name == u"TA_190x60") {
        Grid(p, 1, 2, 10, 15, 190, 120, 0, 148.5);
    } else if (name == u"TA_145x60") {
        Grid(p, 1, 2, 32.5, 15, 145, 120, 0, 148.5);
    } else if (name == u"TA_60x90") {
        Grid(p, 3, 3, 15, 13.5, 60, 90, 60, 90);
    }
    return p;
}
