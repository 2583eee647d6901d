#pragma once
// A height-mapped ground: a square grid of heights (0..1 of size.y) over size.x by size.z, and the
// texture layers painted on it. Layers are spread over the height range, lowest first: the first
// covers the low ground, the last the tops.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
// Scene files read these records; the registrar is declared here so this folder needs no
// serialization library.
template <class S>
class RecordRegistrar;

struct TerrainLayer {
    Texture diffuseTexture;
    Vector2 tileSize{15, 15};  // world units one repeat of the texture covers
    static void Fields(RecordRegistrar<TerrainLayer>& r);
};

class TerrainData : public Component {
public:
    Vector3 size{200, 20, 200};
    int heightmapResolution = 2;  // samples per side
    std::vector<float> heights;   // row by row (z), resolution x resolution, 0..1
    std::vector<TerrainLayer> terrainLayers;
    // Bumped on every change so a renderer knows to rebuild its mesh.
    int version = 0;

    void SetTerrainLayers(std::vector<TerrainLayer> layers);
    // Height in world units at a point of the grid's own plane (x, z from its corner); bilinear,
    // clamped to the edges. 0 for a grid without samples.
    float GetInterpolatedHeight(float x, float z) const;
    bool valid() const;
};
