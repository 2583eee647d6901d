/*
 * Converts shapes to and from scene-file names by table position, and copies the shared material
 * on first demand.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/render/Material.h"

namespace {
// Indexed by the Shape value, so the order must match the enum; the 5 in both lookups is this
// table's length.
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

ShapeRenderer::~ShapeRenderer() = default;

Material* ShapeRenderer::GetInstanceMaterial() {
    if (!instance_ && material) instance_ = Material::Instantiate(*material);
    return instance_.get();
}
