#pragma once

#include "shapes/TDefaultShape.h"

// The rectangle of the shape picker: the shape's box, without handles.
class TRechteckShape : public TDefaultShape {
public:
    QString ShapeName() const override { return QStringLiteral("TRechteckShape"); }
};
