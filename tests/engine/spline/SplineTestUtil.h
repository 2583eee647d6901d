#pragma once
// Small builders shared by the spline tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"

inline SplineTrack* MakeTrack(const std::string& name, std::vector<Vector3> points, bool closed = false) {
    GameObject* go = GameObject::Create(name);
    auto* t = go->AddComponent<SplineTrack>();
    t->SetPoints(std::move(points), closed);
    return t;
}

// Evenly spaced points on a straight line along +X: the curve is the line and distance equals x.
inline std::vector<Vector3> Line(float from, float to, float step) {
    std::vector<Vector3> out;
    for (float x = from; x <= to + 1e-4f; x += step) out.push_back({x, 0, 0});
    return out;
}

inline SplineMover* MakeMover(SplineTrack* t, float speed, float start) {
    GameObject* go = GameObject::Create("mover");
    auto* m = go->AddComponent<SplineMover>();
    m->track = t;
    m->speed = speed;
    m->startPosition = start;
    return m;
}
