/*
 * Samples each initialised spline track into points and has a TrackMesher turn them into
 * world-space meshes, cached per track. Update marks the tracks it finds, remeshes those whose
 * version, length or transform differs from the cached entry, drops the unmarked ones and then
 * collects mesh pointers. Those pointers refer into the entries, so they hold until the next
 * Update.
 */
#include "app/desktop/SplineTrackMeshes.h"

#include "engine/core/GameObject.h"
#include "engine/spline/SplineTrack.h"

std::vector<Vector3> SplineTrackMeshes::Sample(const SplineTrack& track, float step) {
    std::vector<Vector3> pts;
    float len = track.length();
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(len > 0.0f) || !(step > 0.0f)) return pts;
    // Rounding up keeps the spacing at or below step: length 5 with step 2 gives n = 3, so four
    // points 1.67 apart, both ends included.
    int n = std::max(1, static_cast<int>(std::ceil(len / step)));
    n = std::min(n, 200000);
    for (int i = 0; i <= n; ++i)
        pts.push_back(track.PositionAtDistance(len * static_cast<float>(i) / static_cast<float>(n)));
    return pts;
}

const std::vector<const SceneRenderer::WorldMesh*>& SplineTrackMeshes::Update() {
    for (auto& [id, e] : tracks_) e.seen = false;
    for (SplineTrack* track : FindObjectsOfType<SplineTrack>()) {
        if (!track->IsInitialized()) continue;
        ObjectId oid = track->id();
        // The generation is part of the key, so a new object that reuses an index does not inherit
        // the old entry.
        uint64_t key = (uint64_t{oid.generation} << 32) | oid.index;
        Entry& e = tracks_[key];
        e.seen = true;
        Transform* t = track->transform;
        Vector3 pos = t->position(), scale = t->lossyScale();
        Quaternion rot = t->rotation();
        float len = track->length();
        if (!e.mesher.meshes().empty() && e.version == track->version() && e.length == len && e.position == pos &&
            e.rotation == rot && e.scale == scale)
            continue;
        e.version = track->version();
        e.length = len;
        e.position = pos;
        e.rotation = rot;
        e.scale = scale;
        e.mesher.Clear();
        // The line is where the wheels run: the rail tops.
        std::vector<Vector3> line = Sample(*track, sampleStep);
        Vector3 drop = Vector3::up() * (params.sleeperHeight + params.railHeight);
        // The mesher builds upwards from its line, so lowering it by both heights puts the rail
        // tops back on the spline.
        for (Vector3& p : line) p -= drop;
        e.mesher.Add(line, params);
    }
    draw_.clear();
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (!it->second.seen) {
            it = tracks_.erase(it);
            continue;
        }
        for (const auto& m : it->second.mesher.meshes()) draw_.push_back(&m);
        ++it;
    }
    return draw_;
}

size_t SplineTrackMeshes::triangleCount() const {
    size_t n = 0;
    for (const auto& [id, e] : tracks_) n += e.mesher.TriangleCount();
    return n;
}
