#pragma once
// Builds the level's terrain with a randomly chosen set of ground textures and gives the camera
// the sky that goes with it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"
#include "engine/render/Texture.h"
#include "engine/serialization/RecordFwd.h"

class GameObject;
class Material;
class Terrain;
class TerrainData;
class Transform;

struct TerrainTexture {
    std::vector<Texture> Textures;
    static void Fields(RecordRegistrar<TerrainTexture>& r);
};

class ChangeEnviroment : public Component {
public:
    static void Register();
    static inline SceneInstance<ChangeEnviroment> Instance;

    std::vector<TerrainTexture> TerrainTextures;
    Ref<TerrainData> terraindata;
    Ref<Terrain> terrain;  // state: the terrain created
    Ref<Transform> terrainTransform;
    int selectedtexture = 0;
    Texture selectedTexture;
    std::vector<Material*> skyboxes;
    Ref<GameObject> cameraObject;

    void Awake() override;
    void OnDestroy() override;
    void CreateTerrain();
};
