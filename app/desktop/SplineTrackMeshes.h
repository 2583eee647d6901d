#pragma once
// Keeps a ribbon mesh (bed, sleepers, rails) for every active spline track in the scene, junction
// branches included (each branch is a track of its own). A track is meshed again only when it is
// rebuilt or moved.
#include <map>
#include <vector>

#include "app/desktop/TrackMesher.h"
#include "engine/core/Object.h"

class SplineTrack;

class SplineTrackMeshes {
public:
    // Finds the tracks and refreshes what changed; returns the meshes to draw this frame.
    const std::vector<const SceneRenderer::WorldMesh*>& Update();
    // Points along a track's rail tops, every `step` units, in world space.
    static std::vector<Vector3> Sample(const SplineTrack& track, float step);
    size_t triangleCount() const;

    TrackMesher::Params params;
    float sampleStep = 2.0f;

private:
    struct Entry {
        uint32_t version = 0;
        float length = 0;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        TrackMesher mesher;
        bool seen = false;
    };
    std::map<uint64_t, Entry> tracks_;
    std::vector<const SceneRenderer::WorldMesh*> draw_;
};
