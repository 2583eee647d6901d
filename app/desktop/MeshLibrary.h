#pragma once
// Unit meshes of the primitive shapes, built once per shape and segment count. Triangles wind so
// that Cross(b - a, c - a) points out of the shape.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShapeRenderer.h"

class MeshLibrary {
public:
    struct Mesh {
        std::vector<Vector3> vertices;
        std::vector<std::array<uint16_t, 3>> triangles;
        float radius = 0.0f;    // of the bounding sphere around the origin
        bool twoSided = false;  // seen from both sides (a plane)
    };

    // Box, cylinder, cone and sphere fit the cube -0.5..0.5; a plane is 1 x 1 in X and Z at Y = 0.
    static const Mesh& Get(ShapeRenderer::Shape shape, int segments);

private:
    static Mesh Build(ShapeRenderer::Shape shape, int segments);
};
