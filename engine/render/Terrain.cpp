/*
 * Keeps the list of live terrains through the constructor and destructor, and answers height
 * queries by shifting a world point into the grid's plane.
 */
#include "engine/render/Terrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/TerrainData.h"

namespace {
std::vector<Terrain*>& Registry() {
    static std::vector<Terrain*> all;
    return all;
}
}  // namespace

Terrain::Terrain() { Registry().push_back(this); }

Terrain::~Terrain() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Terrain*>& Terrain::all() { return Registry(); }

GameObject* Terrain::CreateTerrainGameObject(TerrainData* data) {
    GameObject* go = GameObject::Create("Terrain");
    go->AddComponent<Terrain>()->terrainData = data;
    return go;
}

// Only position counts here, not rotation or scale: with the origin at x 10, a point at x 15
// samples the grid at 5.
float Terrain::SampleHeight(Vector3 p) const {
    TerrainData* d = terrainData.get();
    Vector3 origin = transform->position();
    return origin.y + (d ? d->GetInterpolatedHeight(p.x - origin.x, p.z - origin.z) : 0.0f);
}
