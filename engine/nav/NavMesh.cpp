/*
 * Turns loose triangles into one Detour mesh and answers nearest-point and path queries on it.
 * Build runs the Recast stages in order (voxels, compact field, regions, contours, polygons,
 * detail heights), then packs the result for Detour. The mesh and its query object live in one
 * process-wide World, which Build empties first and fills only at the end, so after a failed Build
 * the queries return false. Nothing here takes a lock, so callers must keep a build from
 * overlapping a query.
 */
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {
// Detour's default filter passes a polygon only when its flags share a bit with the include mask,
// so a polygon left at zero is skipped by queries.
constexpr unsigned short kWalkFlag = 1;
// Bounds both the polygons in a route and the corners in its result.
constexpr int kMaxPolys = 256;

struct World {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int polys = 0;
    ~World() { Reset(); }
    void Reset() {
        // The query points into the mesh, so it is released first.
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        polys = 0;
    }
};
World& Current() {
    static World w;
    return w;
}

// Frees a Recast object on whichever return leaves Build. It must not be copied, since both copies
// would free the same pointer.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    ~Owned() {
        if (p) Free(p);
    }
};

bool Fail(std::string* error, const char* what) {
    if (error) *error = std::string("navigation mesh: ") + what;
    return false;
}
}  // namespace

bool NavMesh::Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, const Settings& s,
                    std::string* error) {
    // Clearing before the input checks means a rejected build also drops the previous mesh.
    Clear();
    if (vertices.empty() || triangles.size() < 3) return Fail(error, "no walkable geometry");
    const int nv = static_cast<int>(vertices.size()), nt = static_cast<int>(triangles.size() / 3);
    std::vector<float> verts(vertices.size() * 3);
    for (size_t i = 0; i < vertices.size(); ++i) {
        verts[i * 3] = vertices[i].x;
        verts[i * 3 + 1] = vertices[i].y;
        verts[i * 3 + 2] = vertices[i].z;
    }
    // An incomplete last triangle is dropped: 7 indices give nt = 2, and 6 are copied. Working on
    // a copy also lets the winding be changed below.
    std::vector<int> tris(triangles.begin(), triangles.begin() + nt * 3);
    for (int t = 0; t < nt; ++t) {
        int* k = &tris[t * 3];
        for (int j = 0; j < 3; ++j)
            if (k[j] < 0 || k[j] >= nv) return Fail(error, "a triangle names a vertex that is not there");
        // Recast's up side: cross(v1 - v0, v2 - v0) has a positive y.
        const float *a = &verts[k[0] * 3], *b = &verts[k[1] * 3], *c = &verts[k[2] * 3];
        float e0x = b[0] - a[0], e0z = b[2] - a[2], e1x = c[0] - a[0], e1z = c[2] - a[2];
        float ny = e0z * e1x - e0x * e1z;
        // With v0 at the origin, v1 = (1,0,0) and v2 = (0,0,1), ny is 0 * 0 - 1 * 1 = -1, so the
        // last two indices trade places and the triangle faces up.
        if (ny < 0) std::swap(k[1], k[2]);
    }

    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these limits in whole cells, rounded to the cautious side. With the default
    // settings, height is 1.8 / 0.2 = 9 cells, climb is 0.5 / 0.2 = 2.5, cut to 2, and radius is
    // 0.4 / 0.3 = 1.33, raised to 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: isolated regions under 8 cells are discarded, and those under 400
    // are merged into a neighbour where possible.
    cfg.minRegionArea = 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour stores at most six vertices per polygon and refuses to pack a mesh with more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return Fail(error, "the geometry has no extent");
    // Checked before the grid is allocated, and in 64 bits so the product cannot overflow. With
    // 0.3 cells the cap is reached by a square of 1200 units a side.
    if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL) return Fail(error, "the area is too large");

    Owned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
    if (!hf.p || !rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "cannot make the height field");
    std::vector<unsigned char> areas(nt, 0);
    // Triangles that are too steep keep area 0. They are still rasterised, so they act as
    // obstacles.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *hf.p, cfg.walkableClimb))
        return Fail(error, "cannot rasterise the geometry");
    // The order matters: this filter makes low obstacles walkable, while the next two remove
    // ledges and spots without headroom. Run last, it could bring back spans the others had
    // removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.p);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p))
        return Fail(error, "cannot compact the height field");
    // Pulling the walkable area in by the agent's radius lets the path queries treat the agent as
    // a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return Fail(error, "cannot erode the walkable area");
    // The region builder reads this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *chf.p)) return Fail(error, "cannot build the distance field");
    if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "cannot build the regions");
    Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    if (!cset.p || !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p))
        return Fail(error, "cannot trace the contours");
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p))
        return Fail(error, "cannot build the polygons");
    // Recast reports success for an empty mesh, so this case needs its own test.
    if (pmesh.p->npolys == 0) return Fail(error, "nothing is walkable");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    if (!dmesh.p ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
        return Fail(error, "cannot build the detail mesh");
    for (int i = 0; i < pmesh.p->npolys; ++i) {
        if (pmesh.p->areas[i] == RC_WALKABLE_AREA) pmesh.p->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    // Detour takes the agent's size in world units, not in the cell counts used above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::memcpy(params.bmin, pmesh.p->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh.p->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail(error, "cannot pack the mesh");

    World& w = Current();
    w.mesh = dtAllocNavMesh();
    // On success the mesh owns data and frees it with itself. On failure it has not taken it,
    // hence the separate dtFree; the query failure below needs only Reset.
    if (!w.mesh || dtStatusFailed(w.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        w.Reset();
        return Fail(error, "cannot load the mesh");
    }
    w.query = dtAllocNavMeshQuery();
    if (!w.query || dtStatusFailed(w.query->init(w.mesh, 2048))) {
        w.Reset();
        return Fail(error, "cannot start the path search");
    }
    w.polys = pmesh.p->npolys;
    return true;
}

void NavMesh::Clear() { Current().Reset(); }

// The query is created last and a failed Build resets everything, so a non-null query means the
// mesh is usable too.
bool NavMesh::built() { return Current().query != nullptr; }

int NavMesh::polygonCount() { return Current().polys; }

namespace {
bool Nearest(const World& w, Vector3 p, float reach, dtPolyRef& ref, float* out) {
    const float c[3] = {p.x, p.y, p.z};
    // These are half sizes: a reach of 3 searches a box 6 wide, 8 high and 6 deep. Detour also
    // reports success when the box holds no polygon, which only a zero ref reveals.
    const float ext[3] = {reach, std::max(reach, 4.0f), reach};
    dtQueryFilter filter;
    return dtStatusSucceed(w.query->findNearestPoly(c, ext, &filter, &ref, out)) && ref != 0;
}
}  // namespace

bool NavMesh::SamplePosition(Vector3 p, float maxDistance, Vector3& hit) {
    const World& w = Current();
    if (!w.query) return false;
    dtPolyRef ref = 0;
    float q[3];
    if (!Nearest(w, p, maxDistance, ref, q)) return false;
    hit = {q[0], q[1], q[2]};
    return Vector3::Distance(hit, p) <= maxDistance + 1e-3f || std::fabs(hit.y - p.y) < 4.0f;
}

// Finds the chain of polygons joining the two snapped ends, then pulls it tight into corners, the
// first being the snapped start. On failure corners is left empty.
bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    corners.clear();
    const World& w = Current();
    if (!w.query) return false;
    dtPolyRef startRef = 0, endRef = 0;
    float s[3], e[3];
    if (!Nearest(w, from, 3.0f, startRef, s) || !Nearest(w, to, 3.0f, endRef, e)) return false;
    dtQueryFilter filter;
    // A route longer than this array is cut short, so its last polygon is not the goal's and the
    // call returns false.
    dtPolyRef path[kMaxPolys];
    int count = 0;
    if (dtStatusFailed(w.query->findPath(startRef, endRef, s, e, &filter, path, &count, kMaxPolys)) || count == 0)
        return false;
    // A partial path ends short of the goal's polygon: there is no way there.
    if (path[count - 1] != endRef) return false;
    float straight[kMaxPolys * 3];
    int n = 0;
    if (dtStatusFailed(w.query->findStraightPath(s, e, path, count, straight, nullptr, nullptr, &n, kMaxPolys)))
        return false;
    for (int i = 0; i < n; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return !corners.empty();
}
