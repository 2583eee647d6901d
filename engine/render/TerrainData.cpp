/*
 * Finds a height by scaling the point to sample units, blending the four samples around it and
 * multiplying by size.y; valid() guards the indexing.
 */
#include "engine/render/TerrainData.h"

#include <algorithm>
#include <cmath>

void TerrainData::SetTerrainLayers(std::vector<TerrainLayer> layers) {
    terrainLayers = std::move(layers);
    ++version;
}

bool TerrainData::valid() const {
    return heightmapResolution >= 2 &&
           heights.size() == static_cast<size_t>(heightmapResolution) * static_cast<size_t>(heightmapResolution);
}

float TerrainData::GetInterpolatedHeight(float x, float z) const {
    if (!valid() || size.x <= 0 || size.z <= 0) return 0.0f;
    const int n = heightmapResolution;
    float gx = Mathf::Clamp(x / size.x, 0.0f, 1.0f) * static_cast<float>(n - 1);
    float gz = Mathf::Clamp(z / size.z, 0.0f, 1.0f) * static_cast<float>(n - 1);
    // Stopping at n - 2 keeps x0 + 1 inside the row at the far edge: with n = 3 and x = size.x, gx
    // is 2, x0 is 1 and fx is 1, which gives the last sample exactly.
    int x0 = std::min(static_cast<int>(gx), n - 2), z0 = std::min(static_cast<int>(gz), n - 2);
    float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
    auto h = [&](int i, int j) { return heights[static_cast<size_t>(j) * n + i]; };
    float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * fx;
    float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * fx;
    return (a + (b - a) * fz) * size.y;
}
