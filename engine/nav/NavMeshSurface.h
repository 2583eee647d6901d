#pragma once
// Builds the scene's navigation mesh when it loads, from the shapes under its object: every box,
// plane and cylinder is geometry; their tops are walked on when flat enough, and what stands
// taller than a step blocks the way. Destroying the surface clears the mesh.
#include "engine/core/Component.h"

class NavMeshSurface : public Component {
public:
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.5f;
    float cellSize = 0.3f;

    void Awake() override;
    void OnDestroy() override;
    void BuildNavMesh();
    bool built() const { return built_; }

private:
    bool built_ = false;
};
