#pragma once

#include "shapes/TAbstractPolygonShape.h"

// The ellipse inscribed in the shape's box. Two polar handles give a start and an end angle:
// when they differ by at least one degree the outline is the pie slice between them, otherwise
// the whole ellipse.
class TEllipseShape : public TAbstractPolygonShape {
public:
    TEllipseShape();
    QString ShapeName() const override { return QStringLiteral("TEllipseShape"); }
    // True when the handles make the outline a pie slice.
    bool IsPie() const;

protected:
    void BuildOutline() override;
};
