/*
 * Keeps a list of the live mesh renderers, joined on construction and left on destruction, and
 * fetches a renderer's mesh from ModelLibrary only when something asks for it.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/ModelLibrary.h"

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
}  // namespace

MeshRenderer::MeshRenderer() { Registry().push_back(this); }

MeshRenderer::~MeshRenderer() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const Mesh& MeshRenderer::mesh() {
    // Testing mesh_ as well covers an empty model name, which equals the initial loaded_.
    if (!mesh_ || loaded_ != model) {
        mesh_ = ModelLibrary::Get(model);
        loaded_ = model;
    }
    return *mesh_;
}

Vector3 MeshRenderer::size() { return mesh().boundsMax - mesh().boundsMin; }

Vector3 MeshRenderer::center() { return (mesh().boundsMax + mesh().boundsMin) * 0.5f; }

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Registry(); }
