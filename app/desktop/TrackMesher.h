#pragma once
// Turns a track's centre line into world-space meshes: a ballast bed, sleepers and two rails, cut
// into chunks so the renderer can skip what is out of view. Track parts lie on the ground, so
// they are drawn before the shapes standing on it (ballast, then sleepers, then rails).
#include <vector>

#include "app/desktop/SceneRenderer.h"

class TrackMesher {
public:
    struct Params {
        float gauge = 1.435f;
        float railWidth = 0.09f;
        float railHeight = 0.16f;
        float sleeperLength = 2.6f;
        float sleeperWidth = 0.26f;
        float sleeperHeight = 0.12f;
        float sleeperSpacing = 0.7f;
        float ballastWidth = 3.6f;
        float ballastHeight = 0.04f;
        float chunkLength = 40.0f;
        float sleeperDistance = 160.0f;  // sleepers are sub-pixel further away
        Color ballastColor{0.47f, 0.43f, 0.38f};
        Color sleeperColor{0.36f, 0.26f, 0.18f};
        Color railColor{0.52f, 0.53f, 0.57f};
        Color railTopColor{0.80f, 0.81f, 0.84f};
    };

    // Adds the meshes of one track given as points along its centre line (at rail-bed height).
    void Add(const std::vector<Vector3>& centreLine, const Params& params);
    void Clear() { meshes_.clear(); }
    const std::vector<SceneRenderer::WorldMesh>& meshes() const { return meshes_; }
    std::vector<const SceneRenderer::WorldMesh*> Pointers() const;
    size_t TriangleCount() const;

private:
    std::vector<SceneRenderer::WorldMesh> meshes_;
};
