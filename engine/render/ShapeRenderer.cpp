/*
 * Tracks the live shape renderers in one list where each remembers its own index, so leaving it
 * takes constant time, and converts shapes to and from their scene-file names.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/render/Material.h"

namespace {
// Indexed by the Shape value, so the order must match the enum.
constexpr const char* kNames[] = {"Box", "Cylinder", "Sphere", "Plane", "Cone"};

std::vector<ShapeRenderer*>& Registry() {
    static std::vector<ShapeRenderer*> all;
    return all;
}
}  // namespace

ShapeRenderer::ShapeRenderer() : slot_(Registry().size()) { Registry().push_back(this); }

const std::vector<ShapeRenderer*>& ShapeRenderer::all() { return Registry(); }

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

ShapeRenderer::~ShapeRenderer() {
    // The last one takes this one's place: order means nothing to the renderer.
    auto& all = Registry();
    // With three entries, removing slot 0 moves entry 2 there and sets its slot_ to 0.
    all[slot_] = all.back();
    all[slot_]->slot_ = slot_;
    all.pop_back();
}

Material* ShapeRenderer::GetInstanceMaterial() {
    if (!instance_ && material) instance_ = Material::Instantiate(*material);
    return instance_.get();
}
