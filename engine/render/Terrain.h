#pragma once
// Draws a TerrainData with its corner at the object's position.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class TerrainData;
class GameObject;

class Terrain : public Component {
public:
    Ref<TerrainData> terrainData;

    Terrain();
    ~Terrain() override;
    // Every live terrain, for the renderer.
    static const std::vector<Terrain*>& all();

    // A new root object named "Terrain" showing the data, as engines' terrain factories do.
    static GameObject* CreateTerrainGameObject(TerrainData* data);
    // World height of the ground under a world point (the object's own height added).
    float SampleHeight(Vector3 worldPosition) const;
};
