#pragma once
// The walkable world of a scene as a navigation mesh (Recast builds it, Detour answers path
// queries). One mesh at a time, as in engines where the baked navmesh belongs to the loaded scene:
// a NavMeshSurface builds it when it loads; agents ask it for paths.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class NavMesh {
public:
    struct Settings {
        float cellSize = 0.3f;
        float cellHeight = 0.2f;
        float agentHeight = 1.8f;
        float agentRadius = 0.4f;
        float agentMaxClimb = 0.5f;
        float agentMaxSlope = 45.0f;  // degrees
    };
    // Triangles in world space, three indices each, wound either way: a triangle facing down is
    // turned, since only the upward side of a surface can be walked on.
    static bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, const Settings& s,
                      std::string* error = nullptr);
    static void Clear();
    static bool built();
    // Corners of the shortest walk from `from` to `to` (both snapped to the mesh within a few
    // units), the end included. False when either end is off the mesh or no walk joins them.
    static bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
    // The nearest point of the mesh within maxDistance.
    static bool SamplePosition(Vector3 p, float maxDistance, Vector3& hit);
    static int polygonCount();
};
