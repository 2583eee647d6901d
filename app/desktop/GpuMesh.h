#pragma once
// A mesh in GPU memory, uploaded once: interleaved vertices (position, normal, texture
// coordinates, colour) and 32-bit indices in one vertex array. Drawn alone (the per-object values
// as constant attributes) or instanced from a buffer of GpuInstance records.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];  // sRGB, multiplied with the instance's colour
};

// One drawn copy of a mesh; the layout the shaders read at locations 4 to 13.
struct GpuInstance {
    float model[16];       // columns
    float normal[12];      // inverse transpose of the model's 3 x 3, three columns padded to vec4
    float color[4];        // sRGB, alpha
    float uvTransform[4];  // scale x, y, offset x, y
    float flags[4];        // x: unlit (emissive)
};

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices);
    bool empty() const { return indexCount_ == 0; }
    int triangles() const { return indexCount_ / 3; }
    // Instances `first`..`first + count` of the buffer `instanceBuffer`; a range of the indices
    // (a submesh) or all of them.
    void DrawInstanced(unsigned instanceBuffer, size_t first, int count, int firstIndex = 0, int indexCount = -1) const;
    // One copy with the given instance values set as constant attributes.
    void Draw(const GpuInstance& values, int firstIndex = 0, int indexCount = -1) const;

    // Bounding sphere in the mesh's own space.
    Vector3 center;
    float radius = 0;

private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int indexCount_ = 0;
};
