#pragma once
// Turns indexed triangles into GPU vertices: each corner gets its own vertex, with a normal
// averaged over the neighbouring faces that bend less than the crease angle (a cylinder's side is
// smooth, its cap edge sharp) and, for the unit shapes, coordinates projected from the face's axis.
#include <array>
#include <cstdint>
#include <vector>

#include "app/desktop/GpuMesh.h"
#include "engine/core/Math.h"

class MeshBuilder {
public:
    struct Input {
        const Vector3* positions = nullptr;
        size_t vertexCount = 0;
        const uint32_t* indices = nullptr;  // three per triangle
        size_t triangleCount = 0;
        const Color* triangleColors = nullptr;  // one per triangle; else white
        const Vector2* uvs = nullptr;           // per vertex; else projected as a unit shape's faces
        float creaseDegrees = 40.0f;
    };
    static void Build(const Input& in, std::vector<GpuVertex>& vertices, std::vector<uint32_t>& indices);
    static void SetColor(GpuVertex& v, const Color& c);
};
