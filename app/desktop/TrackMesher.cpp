/*
 * Turns a centre line into flat-coloured triangle meshes by sweeping fixed cross-sections along
 * it. Add cleans the points, works out a sideways direction at each, then goes segment by segment,
 * filling three open meshes for bed, sleepers and rails. Its flush step measures, numbers and
 * stores them in meshes_ once enough length has gathered, and again at the end of the line.
 * Distance along the track carries over from one segment to the next, so sleeper spacing ignores
 * where the points lie. Repeated calls to Add gather several tracks in the same list.
 */
#include "app/desktop/TrackMesher.h"

#include <algorithm>

namespace {
using WorldMesh = SceneRenderer::WorldMesh;

// Every mesh made gets a new number, so the GPU copy of a rebuilt chunk is replaced.
uint64_t serials = 0;

// Returns the new vertex's index for use in triangles. Quads share no vertices with each other.
uint32_t Vertex(WorldMesh& m, Vector3 p) {
    m.vertices.push_back(p);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A quad a-b-c-d (in order around), wound so its normal points along outward.
void Quad(WorldMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, Color color) {
    uint32_t ia = Vertex(m, a), ib = Vertex(m, b), ic = Vertex(m, c), id = Vertex(m, d);
    // The sign test lets callers list corners in either direction around; a negative result swaps
    // two corners in both triangles. Colours go in once per triangle, hence two for each quad.
    bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0;
    if (flip) {
        m.triangles.push_back({ia, ic, ib});
        m.triangles.push_back({ia, id, ic});
    } else {
        m.triangles.push_back({ia, ib, ic});
        m.triangles.push_back({ia, ic, id});
    }
    m.colors.push_back(color);
    m.colors.push_back(color);
}

// Sets a bounding sphere from the box around the vertices: its middle, and half its diagonal as
// radius. A box 40 by 3.6 and flat gives about 20.1. An empty mesh is left as it is.
void Finish(WorldMesh& m) {
    if (m.vertices.empty()) return;
    Vector3 lo = m.vertices[0], hi = m.vertices[0];
    for (const Vector3& p : m.vertices) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    m.center = (lo + hi) * 0.5f;
    m.radius = (hi - lo).magnitude() * 0.5f;
}
}  // namespace

void TrackMesher::Add(const std::vector<Vector3>& line, const Params& p) {
    // Drop repeated points: they have no direction.
    std::vector<Vector3> pts;
    for (const Vector3& q : line)
        if (pts.empty() || (q - pts.back()).sqrMagnitude() > 1e-6f) pts.push_back(q);
    // A single point has no direction to sweep along, so nothing is added.
    if (pts.size() < 2) return;
    const size_t n = pts.size();
    // Sideways direction at each point, averaged over the two segments that meet there so joints close.
    std::vector<Vector3> right(n);
    for (size_t i = 0; i < n; ++i) {
        // The end points have one neighbour, so they take the direction of their one segment.
        Vector3 a = pts[i > 0 ? i - 1 : 0], b = pts[i + 1 < n ? i + 1 : n - 1];
        Vector3 t = b - a;
        // A track running along +z gets +x here. A vertical stretch gives a zero cross product,
        // which the next line replaces with a fixed direction.
        Vector3 r = Vector3::Cross(Vector3::up(), t).normalized();
        right[i] = r.sqrMagnitude() > 0 ? r : Vector3::right();
    }
    const Vector3 up = Vector3::up();
    WorldMesh bed, sleepers, rails;
    bed.sortingOrder = -3;
    sleepers.sortingOrder = -2;
    sleepers.maxDistance = p.sleeperDistance;
    rails.sortingOrder = -1;
    // At speed, sleepers and bed both run together into the colour they make on average.
    const float cover = std::clamp(p.sleeperWidth / std::max(p.sleeperSpacing, 1e-3f), 0.0f, 1.0f);
    // With the default sizes cover is 0.26 / 0.7, about 0.37, so the blend lies 37% of the way
    // from ballast to sleeper colour.
    const Color blur{p.ballastColor.r + (p.sleeperColor.r - p.ballastColor.r) * cover,
                     p.ballastColor.g + (p.sleeperColor.g - p.ballastColor.g) * cover,
                     p.ballastColor.b + (p.sleeperColor.b - p.ballastColor.b) * cover};
    for (WorldMesh* m : {&bed, &sleepers}) {
        m->smears = true;
        m->smearColor = blur;
    }
    float chunkStart = 0, along = 0, nextSleeper = p.sleeperSpacing * 0.5f;
    // Moving a mesh out empties it, so its settings are saved first and put back on the fresh one
    // for the next chunk. Meshes without triangles are not stored, though they use up a serial
    // number.
    auto flush = [&] {
        for (WorldMesh* m : {&bed, &sleepers, &rails}) {
            int order = m->sortingOrder;
            float maxD = m->maxDistance;
            Finish(*m);
            m->serial = ++serials;
            if (!m->triangles.empty()) meshes_.push_back(std::move(*m));
            *m = WorldMesh{};
            m->sortingOrder = order;
            m->maxDistance = maxD;
            m->smears = m != &rails;
            m->smearColor = blur;
        }
    };
    const float railY = p.sleeperHeight;
    // Measured to the middle of a rail, so the inner faces end up exactly one gauge apart: 0.7175
    // + 0.045 = 0.7625 by default.
    const float halfGauge = p.gauge * 0.5f + p.railWidth * 0.5f;
    for (size_t i = 0; i + 1 < n; ++i) {
        Vector3 a = pts[i], b = pts[i + 1];
        Vector3 ra = right[i], rb = right[i + 1];
        float len = (b - a).magnitude();
        float hw = p.ballastWidth * 0.5f;
        Vector3 lift = up * p.ballastHeight;
        Quad(bed, a - ra * hw + lift, a + ra * hw + lift, b + rb * hw + lift, b - rb * hw + lift, up, p.ballastColor);
        for (float side : {-1.0f, 1.0f}) {
            Vector3 ca = a + ra * (side * halfGauge) + up * railY, cb = b + rb * (side * halfGauge) + up * railY;
            Vector3 wa = ra * (p.railWidth * 0.5f), wb = rb * (p.railWidth * 0.5f), h = up * p.railHeight;
            Quad(rails, ca - wa + h, ca + wa + h, cb + wb + h, cb - wb + h, up, p.railTopColor);
            Quad(rails, ca + wa, ca + wa + h, cb + wb + h, cb + wb, ra, p.railColor);
            Quad(rails, ca - wa, ca - wa + h, cb - wb + h, cb - wb, -ra, p.railColor);
        }
        // nextSleeper counts from the start of the track. With a first segment of 1 and the
        // default spacing, sleepers fall at 0.35 and then 1.05, so the second lands 0.05 into the
        // next segment.
        while (nextSleeper <= along + len) {
            float t = (nextSleeper - along) / len;
            Vector3 c = Vector3::LerpUnclamped(a, b, t);
            Vector3 r = Vector3::LerpUnclamped(ra, rb, t).normalized() * (p.sleeperLength * 0.5f);
            Vector3 f = Vector3::Cross(r, up).normalized() * (p.sleeperWidth * 0.5f);
            Vector3 h = up * p.sleeperHeight;
            Vector3 c0 = c - r - f, c1 = c + r - f, c2 = c + r + f, c3 = c - r + f;
            Quad(sleepers, c0 + h, c1 + h, c2 + h, c3 + h, up, p.sleeperColor);
            Quad(sleepers, c0, c1, c1 + h, c0 + h, -f, p.sleeperColor);
            Quad(sleepers, c3, c2, c2 + h, c3 + h, f, p.sleeperColor);
            Quad(sleepers, c0, c3, c3 + h, c0 + h, -r, p.sleeperColor);
            Quad(sleepers, c1, c2, c2 + h, c1 + h, r, p.sleeperColor);
            nextSleeper += p.sleeperSpacing;
        }
        along += len;
        // Chunks are cut at points of the line, so they can run over: segments of 15 with a chunk
        // length of 40 are cut at 45.
        if (along - chunkStart >= p.chunkLength) {
            flush();
            chunkStart = along;
        }
    }
    flush();
}

// The pointers lead into meshes_, so a later Add or Clear can invalidate them; fetch them again
// after either.
std::vector<const SceneRenderer::WorldMesh*> TrackMesher::Pointers() const {
    std::vector<const SceneRenderer::WorldMesh*> out;
    for (const auto& m : meshes_) out.push_back(&m);
    return out;
}

size_t TrackMesher::TriangleCount() const {
    size_t n = 0;
    for (const auto& m : meshes_) n += m.triangles.size();
    return n;
}
