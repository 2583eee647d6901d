#pragma once
// Dresses the shared scenery for the chosen level set: swaps the textures (and tiling) of the
// scenery materials, and shows the terrain or the water variant for the current level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/serialization/RecordFwd.h"

class GameObject;
class Material;

struct LevelTexture {
    Texture rock, path, pathUnder, ParkingPoint, Tree, wall2, wall3;
    static void Fields(RecordRegistrar<LevelTexture>& r);
};

class TextureManger : public Component {
public:
    static void Register();

    std::vector<LevelTexture> Allleveltexture;
    Material *rock = nullptr, *rock2 = nullptr, *ROCK3 = nullptr, *rock4 = nullptr, *rock5 = nullptr;
    Material *path = nullptr, *path3 = nullptr, *path2 = nullptr;
    Material* pathunder = nullptr;
    Material* parkingPoint = nullptr;
    Material* tree = nullptr;
    Material *wall2 = nullptr, *wall3 = nullptr;
    std::vector<Ref<GameObject>> Terrian1;
    std::vector<Ref<GameObject>> WaterLevel;

    void OnEnable() override;
    static bool IsTerrainLevel(int level);
};
