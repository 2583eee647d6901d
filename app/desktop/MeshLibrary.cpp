/*
 * Generates the vertices and triangles of unit primitives and keeps each result in a cache for the
 * life of the process. Get settles the segment count, looks up the shape and count, and on a miss
 * lets Build pick the generator. The generators add vertices first and then pass index triples to
 * AddOutward, which settles the winding, so they may list corners in either turn as long as the
 * inside point lies behind the face.
 */
#include "app/desktop/MeshLibrary.h"

#include <algorithm>
#include <map>

namespace {
using Mesh = MeshLibrary::Mesh;

// Indices are 16 bits wide, so a mesh must stay within 65536 vertices. The largest one here is the
// sphere at 64 segments: 31 rings of 64 plus two poles, 1986.
uint16_t AddVertex(Mesh& m, Vector3 v) {
    m.vertices.push_back(v);
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Adds a triangle, turning it so its normal points away from the inside point.
void AddOutward(Mesh& m, uint16_t a, uint16_t b, uint16_t c, Vector3 inside) {
    // This reference holds because only triangles grows here; adding a vertex while it is in use
    // could move the storage.
    const Vector3& A = m.vertices[a];
    Vector3 n = Vector3::Cross(m.vertices[b] - A, m.vertices[c] - A);
    Vector3 centroid = (A + m.vertices[b] + m.vertices[c]) / 3.0f;
    // Swapping two corners reverses the normal. Only the sign counts, so n is not normalised, and
    // a zero result leaves the order as given.
    if (Vector3::Dot(n, centroid - inside) < 0) std::swap(b, c);
    m.triangles.push_back({a, b, c});
}

void BuildBox(Mesh& m) {
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: i = 5 gives (0.5, -0.5, 0.5). The face
    // table relies on this numbering.
    for (int i = 0; i < 8; ++i) AddVertex(m, {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    // Each face as two triangles; faces are given by their four corners in order around.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        // f[0] and f[2] are opposite corners, so their midpoint is the centre of the face; half of
        // that lies between the face and the origin.
        Vector3 faceCenter = (m.vertices[f[0]] + m.vertices[f[2]]) * 0.5f;
        Vector3 inside = faceCenter * 0.5f;
        AddOutward(m, f[0], f[1], f[2], inside);
        AddOutward(m, f[0], f[2], f[3], inside);
    }
    // Half the cube's diagonal, sqrt(0.75) = 0.86603, rounded up so the corners stay inside the
    // sphere.
    m.radius = 0.8661f;
}

// A ring of n points at height y with radius r, and a closing cap unless r is zero.
void BuildRevolved(Mesh& m, int n, bool cone) {
    std::vector<uint16_t> bottom, top;
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        float x = 0.5f * std::cos(a), z = 0.5f * std::sin(a);
        bottom.push_back(AddVertex(m, {x, -0.5f, z}));
        if (!cone) top.push_back(AddVertex(m, {x, 0.5f, z}));
    }
    // For a cone this is the tip; for a cylinder it is the centre of the top cap. A cone leaves
    // top empty.
    uint16_t apex = AddVertex(m, {0, 0.5f, 0});
    uint16_t base = AddVertex(m, {0, -0.5f, 0});
    for (int i = 0; i < n; ++i) {
        // The last side joins back to the first point: with n = 8, i = 7 gives j = 0.
        int j = (i + 1) % n;
        Vector3 axisPoint{0, 0, 0};
        if (cone) {
            AddOutward(m, bottom[i], bottom[j], apex, axisPoint);
        } else {
            AddOutward(m, bottom[i], bottom[j], top[j], axisPoint);
            AddOutward(m, bottom[i], top[j], top[i], axisPoint);
            AddOutward(m, top[i], top[j], apex, {0, 0, 0});
        }
        AddOutward(m, bottom[i], bottom[j], base, {0, 0, 0});
    }
    // Distance from the origin to the rim, sqrt(0.5) = 0.70711, rounded up.
    m.radius = 0.7072f;
}

void BuildSphere(Mesh& m, int n) {
    // At least two bands, so there is a ring to join to the poles: n = 3 gives one ring on the
    // equator, n = 16 gives eight bands and seven rings.
    int rings = std::max(2, n / 2);
    uint16_t south = AddVertex(m, {0, -0.5f, 0});
    std::vector<std::vector<uint16_t>> ring(rings - 1);
    for (int r = 1; r < rings; ++r) {
        float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings) - Mathf::PI * 0.5f;
        for (int i = 0; i < n; ++i) {
            float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
            ring[r - 1].push_back(AddVertex(
                m, {0.5f * std::cos(phi) * std::cos(a), 0.5f * std::sin(phi), 0.5f * std::cos(phi) * std::sin(a)}));
        }
    }
    uint16_t north = AddVertex(m, {0, 0.5f, 0});
    Vector3 o{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        AddOutward(m, south, ring[0][i], ring[0][j], o);
        AddOutward(m, north, ring[rings - 2][i], ring[rings - 2][j], o);
        // Quads between neighbouring rings. With a single ring this does not run, and the two pole
        // fans close the shape.
        for (int r = 0; r + 1 < rings - 1; ++r) {
            AddOutward(m, ring[r][i], ring[r][j], ring[r + 1][j], o);
            AddOutward(m, ring[r][i], ring[r + 1][j], ring[r + 1][i], o);
        }
    }
    m.radius = 0.5f;
}

void BuildPlane(Mesh& m) {
    uint16_t a = AddVertex(m, {-0.5f, 0, -0.5f}), b = AddVertex(m, {0.5f, 0, -0.5f});
    uint16_t c = AddVertex(m, {0.5f, 0, 0.5f}), d = AddVertex(m, {-0.5f, 0, 0.5f});
    // Facing up.
    AddOutward(m, a, b, c, {0, -1, 0});
    // A plane has no inside, so a point below it is used to turn both normals to +Y.
    AddOutward(m, a, c, d, {0, -1, 0});
    m.radius = 0.7072f;
    m.twoSided = true;
}
}  // namespace

// A box or plane ignores segments. A shape outside these cases gives an empty mesh of radius 0.
MeshLibrary::Mesh MeshLibrary::Build(ShapeRenderer::Shape shape, int segments) {
    Mesh m;
    switch (shape) {
        case ShapeRenderer::Shape::Box:
            BuildBox(m);
            break;
        case ShapeRenderer::Shape::Cylinder:
            BuildRevolved(m, segments, false);
            break;
        case ShapeRenderer::Shape::Cone:
            BuildRevolved(m, segments, true);
            break;
        case ShapeRenderer::Shape::Sphere:
            BuildSphere(m, segments);
            break;
        case ShapeRenderer::Shape::Plane:
            BuildPlane(m);
            break;
    }
    return m;
}

// The returned reference stays valid: a map does not move its entries on insertion and nothing is
// erased. The map is filled without a lock, so calls must not overlap across threads.
const MeshLibrary::Mesh& MeshLibrary::Get(ShapeRenderer::Shape shape, int segments) {
    static std::map<std::pair<int, int>, Mesh> cache;
    segments = Mathf::Clamp(segments, 3, 64);
    // Box and plane do not depend on the count, so requests for 8 and 20 segments share one entry.
    if (shape == ShapeRenderer::Shape::Box || shape == ShapeRenderer::Shape::Plane) segments = 0;
    auto key = std::make_pair(static_cast<int>(shape), segments);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Build(shape, segments)).first;
    return it->second;
}
