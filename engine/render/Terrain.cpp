#include "engine/render/Terrain.h"

#include "engine/core/GameObject.h"
#include "engine/render/TerrainData.h"

GameObject* Terrain::CreateTerrainGameObject(TerrainData* data) {
    GameObject* go = GameObject::Create("Terrain");
    go->AddComponent<Terrain>()->terrainData = data;
    return go;
}

float Terrain::SampleHeight(Vector3 p) const {
    TerrainData* d = terrainData.get();
    Vector3 origin = transform->position();
    return origin.y + (d ? d->GetInterpolatedHeight(p.x - origin.x, p.z - origin.z) : 0.0f);
}
