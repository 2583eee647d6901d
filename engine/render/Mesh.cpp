#include "engine/render/Mesh.h"

#include <algorithm>

void Mesh::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = {};
        return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (const MeshVertex& v : vertices) {
        const Vector3& p = v.position;
        boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z)};
        boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z)};
    }
}

Mesh Mesh::StandInBox(const std::string& name) {
    Mesh m;
    m.name = name;
    m.standIn = true;
    // Six faces of four vertices each, so every face keeps its own normal.
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face, chosen so that (u x v) points along n in left-handed axes.
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 v = Vector3::Cross(n, u);
        auto base = static_cast<uint32_t>(m.vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            MeshVertex vert;
            vert.position = n * 0.5f + u * (0.5f * c[0]) + v * (0.5f * c[1]) + Vector3{0, 0.5f, 0};
            vert.normal = n;
            vert.uv = {(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f};
            m.vertices.push_back(vert);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    }
    // Wind each face so that Cross(b - a, c - a) points out, whatever the axes above gave.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3& a = m.vertices[m.indices[t]].position;
        const Vector3& b = m.vertices[m.indices[t + 1]].position;
        const Vector3& c = m.vertices[m.indices[t + 2]].position;
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), m.vertices[m.indices[t]].normal) < 0)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
    Submesh s;
    s.indexCount = static_cast<uint32_t>(m.indices.size());
    s.baseColor = {0.5f, 0.5f, 0.5f, 1};
    m.submeshes.push_back(s);
    m.ComputeBounds();
    return m;
}
