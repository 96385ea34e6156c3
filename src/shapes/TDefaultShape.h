#pragma once

#include "shapes/TAbstractPolygonShape.h"

// The shape's own rectangle, turned with it. Stands in for shape names the program does not know.
class TDefaultShape : public TAbstractPolygonShape {
public:
    QString ShapeName() const override { return QStringLiteral("TDefaultShape"); }

protected:
    void BuildOutline() override;
};
