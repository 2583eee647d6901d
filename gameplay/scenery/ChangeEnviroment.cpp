/*
 * Gives the level a random look: Awake draws one texture set, builds a terrain with it and puts
 * the skybox of the same index on the camera. selectedtexture links the steps, so TerrainTextures
 * and skyboxes must be kept in the same order. CreateTerrain can also be called by name and then
 * uses the current selection.
 */
#include "gameplay/scenery/ChangeEnviroment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/serialization/ComponentRegistry.h"

namespace {
constexpr float kTileSize = 700.0f;
}

void TerrainTexture::Fields(RecordRegistrar<TerrainTexture>& r) { r.Field("Textures", &TerrainTexture::Textures); }

void ChangeEnviroment::Register() {
    ComponentRegistry::Register<ChangeEnviroment>("ChangeEnviroment")
        .Field("TerrainTextures", &ChangeEnviroment::TerrainTextures)
        .Field("terraindata", &ChangeEnviroment::terraindata)
        .Field("terrainTransform", &ChangeEnviroment::terrainTransform)
        .Field("selectedtexture", &ChangeEnviroment::selectedtexture)
        .Field("skyboxes", &ChangeEnviroment::skyboxes)
        .Field("cameraObject", &ChangeEnviroment::cameraObject)
        .Method("CreateTerrain", &ChangeEnviroment::CreateTerrain);
}

void ChangeEnviroment::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ChangeEnviroment::Awake() {
    Instance = this;
    // With no sets there is nothing to draw from: Instance is set, but neither terrain nor skybox
    // is touched.
    if (TerrainTextures.empty()) {
        Debug::LogWarning("ChangeEnviroment: no terrain texture sets on " + gameObject->path());
        return;
    }
    // The result indexes the list unchecked, so it relies on Range leaving out its upper bound:
    // three sets give 0, 1 or 2.
    selectedtexture = Random::Range(0, static_cast<int>(TerrainTextures.size()));
    const auto& set = TerrainTextures[selectedtexture].Textures;
    // Takes the set's second texture, or an empty one if the set has fewer than two.
    selectedTexture = set.size() > 1 ? set[1] : Texture{};
    CreateTerrain();
    // A skybox list shorter than the texture sets leaves the camera's sky as it was.
    if (selectedtexture < static_cast<int>(skyboxes.size()) && cameraObject) {
        auto* sky = cameraObject->GetComponent<Skybox>();
        if (!sky) sky = cameraObject->AddComponent<Skybox>();
        sky->material = skyboxes[selectedtexture];
    }
}

void ChangeEnviroment::CreateTerrain() {
    TerrainData* data = terraindata.get();
    // Checked again because selectedtexture is a registered field and this method can be called
    // without Awake's draw.
    if (!data || selectedtexture < 0 || selectedtexture >= static_cast<int>(TerrainTextures.size())) return;
    std::vector<TerrainLayer> layers;
    // Layers keep the order of the set's textures, and they replace those already in the terrain
    // data.
    for (const Texture& t : TerrainTextures[selectedtexture].Textures) layers.push_back({t, {kTileSize, kTileSize}});
    data->SetTerrainLayers(std::move(layers));
    GameObject* go = Terrain::CreateTerrainGameObject(data);
    // Solid as well as seen: what breaks off a train lands on the hills.
    go->AddComponent<TerrainCollider>()->terrainData = data;
    // The terrain lives with the level, so it goes when the level goes.
    if (Transform* at = terrainTransform.get()) {
        // The terrain becomes a sibling of terrainTransform. The position is set after parenting,
        // since taking a new parent without keeping the world placement can move it.
        go->transform->SetParent(at->parent(), false);
        go->transform->SetPosition(at->position());
    }
    terrain = go->GetComponent<Terrain>();
}
