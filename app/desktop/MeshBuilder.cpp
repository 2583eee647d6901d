/*
 * Expands indexed triangles into separate corners with their own normal, texture coordinates and
 * colour. Build first computes one normal per face, then lists the faces that touch each position,
 * and finally writes three vertices per triangle from both. Output is appended, so several calls
 * can fill one pair of vectors and share one upload.
 */
#include "app/desktop/MeshBuilder.h"

#include <cmath>
#include <unordered_map>

namespace {
struct PositionHash {
    size_t operator()(const Vector3& p) const {
        auto q = [](float v) { return static_cast<int64_t>(std::lround(v * 1e4f)); };
        return static_cast<size_t>(q(p.x) * 73856093 ^ q(p.y) * 19349663 ^ q(p.z) * 83492791);
    }
};
struct PositionEqual {
    bool operator()(const Vector3& a, const Vector3& b) const { return (a - b).sqrMagnitude() < 1e-8f; }
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

void MeshBuilder::SetColor(GpuVertex& v, const Color& c) {
    v.color[0] = Byte(c.r);
    v.color[1] = Byte(c.g);
    v.color[2] = Byte(c.b);
    v.color[3] = Byte(c.a);
}

void MeshBuilder::Build(const Input& in, std::vector<GpuVertex>& vertices, std::vector<uint32_t>& indices) {
    const size_t tris = in.triangleCount;
    std::vector<Vector3> faceNormals(tris);
    for (size_t t = 0; t < tris; ++t) {
        const Vector3 &a = in.positions[in.indices[t * 3]], &b = in.positions[in.indices[t * 3 + 1]],
                      &c = in.positions[in.indices[t * 3 + 2]];
        // The cross product's length is twice the triangle's area; a triangle without area would
        // divide by zero and gets an upward normal instead.
        Vector3 n = Vector3::Cross(b - a, c - a);
        float len = n.magnitude();
        faceNormals[t] = len > 0 ? n / len : Vector3{0, 1, 0};
    }
    // Faces around each corner position (shared positions count, not just shared indices).
    std::unordered_map<Vector3, std::vector<uint32_t>, PositionHash, PositionEqual> around;
    for (size_t t = 0; t < tris; ++t)
        for (int k = 0; k < 3; ++k) around[in.positions[in.indices[t * 3 + k]]].push_back(static_cast<uint32_t>(t));
    // Cosines fall as angles grow, so "bends less" becomes "dot product at least this". At 40
    // degrees the limit is about 0.77: sides 30 degrees apart (0.87) are averaged, a cap at 90
    // degrees (0) is not.
    const float crease = std::cos(in.creaseDegrees * Mathf::Deg2Rad);
    const size_t base = vertices.size();
    vertices.reserve(base + tris * 3);
    for (size_t t = 0; t < tris; ++t) {
        const Vector3& fn = faceNormals[t];
        for (int k = 0; k < 3; ++k) {
            const uint32_t idx = in.indices[t * 3 + k];
            const Vector3& p = in.positions[idx];
            Vector3 n{};
            for (uint32_t o : around[p])
                if (Vector3::Dot(faceNormals[o], fn) >= crease) n += faceNormals[o];
            // Normals that cancel each other out leave nothing to normalise; the corner then takes
            // its face's normal.
            n = n.sqrMagnitude() > 0 ? n.normalized() : fn;
            GpuVertex v{};
            v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
            v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
            Vector2 uv;
            if (in.uvs) {
                uv = in.uvs[idx];
            } else {
                // A unit shape's face: the two coordinates across its facing axis, 0..1.
                float ax = std::fabs(fn.x), ay = std::fabs(fn.y), az = std::fabs(fn.z);
                uv = ax >= ay && ax >= az ? Vector2{p.z + 0.5f, p.y + 0.5f}
                     : ay >= az           ? Vector2{p.x + 0.5f, p.z + 0.5f}
                                          : Vector2{p.x + 0.5f, p.y + 0.5f};
            }
            v.uv[0] = uv.x, v.uv[1] = uv.y;
            SetColor(v, in.triangleColors ? in.triangleColors[t] : Color::white());
            vertices.push_back(v);
            // The index counts from the start of the whole vector, including what earlier calls
            // left there, so ranges built one after another stay valid in one mesh.
            indices.push_back(static_cast<uint32_t>(vertices.size() - 1));
        }
    }
}
