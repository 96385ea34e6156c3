#pragma once

#include <memory>

class TFigureHost;

// A figure of class T with the given centre and size, for building designs in tests.
template <typename T> std::unique_ptr<T> MakeFigure(TFigureHost* host, double cx, double cy, double w, double h) {
    auto f = std::make_unique<T>(host);
    f->SetCenterX(cx);
    f->SetCenterY(cy);
    f->SetWidth(w);
    f->SetHeight(h);
    return f;
}
