#pragma once
// Keeps every camera above the solid ground (terrain colliders) at the end of each frame, after
// the rigs have placed them: a follow rig swinging round a hill or trailing a falling wreck looks
// at it from the surface, never from under it.
#include "engine/core/Engine.h"

class CameraGroundGuard : public EngineSystem {
public:
    static void Install();
    static inline float clearance = 1.0f;  // height kept above the ground

    void EndFrame() override;
};
