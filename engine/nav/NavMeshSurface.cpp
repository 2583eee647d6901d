/*
 * Gathers the shapes under the object as boxes of world-space triangles and hands them to
 * NavMesh::Build, on Awake or whenever BuildNavMesh is called. The result goes into the one shared
 * mesh, replacing what was there.
 */
#include "engine/nav/NavMeshSurface.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/ShapeRenderer.h"

namespace {
// A shape as a box in the object's axes: cylinders and cones by their bounding box, planes thin.
void AddShape(const ShapeRenderer& sr, std::vector<Vector3>& v, std::vector<int>& t) {
    Vector3 h = sr.size * 0.5f;
    if (sr.shape == ShapeRenderer::Shape::Plane) h.y = 0.0f;
    const Transform* tr = sr.transform;
    // Indices count from the vertices already collected, so several shapes can share the arrays.
    int base = static_cast<int>(v.size());
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side: i = 5 (binary 101) is +x, -y, +z.
        Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        v.push_back(tr->TransformPoint(sr.center + local));
    }
    // The top face must stay first, because a plane emits that one alone.
    static const int kFaces[6][4] = {{2, 3, 7, 6}, {0, 4, 5, 1}, {0, 1, 3, 2},
                                     {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    int faces = sr.shape == ShapeRenderer::Shape::Plane ? 1 : 6;
    for (int f = 0; f < faces; ++f) {
        const int* q = kFaces[f];
        t.insert(t.end(), {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
    }
}
}  // namespace

void NavMeshSurface::Awake() { BuildNavMesh(); }

void NavMeshSurface::OnDestroy() {
    // A surface whose build failed leaves the shared mesh alone.
    if (built_) NavMesh::Clear();
}

void NavMeshSurface::BuildNavMesh() {
    std::vector<Vector3> verts;
    std::vector<int> tris;
    for (ShapeRenderer* sr : gameObject->GetComponentsInChildren<ShapeRenderer>(true)) AddShape(*sr, verts, tris);
    NavMesh::Settings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.cellSize = cellSize;
    std::string error;
    built_ = NavMesh::Build(verts, tris, s, &error);
    if (!built_) Debug::LogWarning("NavMeshSurface on " + gameObject->path() + ": " + error);
}
