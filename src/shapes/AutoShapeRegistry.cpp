#include "shapes/TAutoShapeFactory.h"
#include "shapes/TDefaultShape.h"
#include "shapes/TEllipseShape.h"
#include "shapes/TRechteckShape.h"

namespace {

template <class Shape> std::unique_ptr<TAbstractAutoShape> Create() {
    return std::make_unique<Shape>();
}

} // namespace

// Every shape class is listed here and nowhere else: registration by static objects would be
// dropped by the linker from a static library.
void RegisterAutoShapes(TAutoShapeFactory& factory) {
    static const struct {
        const char* name;
        std::unique_ptr<TAbstractAutoShape> (*create)();
    } kShapes[] = {
        {"TRechteckShape", &Create<TRechteckShape>},
        {"TEllipseShape", &Create<TEllipseShape>},
        {"TDefaultShape", &Create<TDefaultShape>},
    };
    for (const auto& shape : kShapes)
        factory.Register({QString::fromLatin1(shape.name), shape.create});
}
