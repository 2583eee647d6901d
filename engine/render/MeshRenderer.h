#pragma once
// Draws a model (ModelLibrary: assets/models/NAME.glb) at the object's transform, tinted by
// `color`. The model is read when a renderer first asks for it, so headless runs never load one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct Mesh;

class MeshRenderer : public Component {
public:
    std::string model;
    Color color = Color::white();  // multiplies every submesh's colour

    MeshRenderer();
    ~MeshRenderer() override;
    // The model's mesh (the grey stand-in when it did not load); read on first use and again after
    // `model` changes.
    const Mesh& mesh();
    // The model's bounding box in the object's own axes (reads the model): for colliders and
    // pieces that stand in for it.
    Vector3 size();
    Vector3 center();
    // Every live mesh renderer, enabled or not, for the renderers.
    static const std::vector<MeshRenderer*>& all();

private:
    std::shared_ptr<const Mesh> mesh_;
    std::string loaded_;
};
