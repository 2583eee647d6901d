#include "engine/render/ShapeRenderer.h"

namespace {
constexpr const char* kNames[] = {"Box", "Cylinder", "Sphere", "Plane", "Cone"};
}

bool ShapeRenderer::ParseShape(const std::string& name, Shape& out) {
    for (int i = 0; i < 5; ++i)
        if (name == kNames[i]) {
            out = static_cast<Shape>(i);
            return true;
        }
    return false;
}

const char* ShapeRenderer::ShapeName(Shape s) {
    int i = static_cast<int>(s);
    return i >= 0 && i < 5 ? kNames[i] : "Box";
}
