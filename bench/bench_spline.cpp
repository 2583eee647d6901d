// Spline mover cost per frame on short and very long tracks (it should not depend on the length),
// plus what building a track and a cold lookup cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"

namespace {

// A closed, gently winding loop with a point about every 10 units, so a mover never runs out of track.
std::vector<Vector3> Loop(int count) {
    std::vector<Vector3> out;
    const float radius = static_cast<float>(count) * 10.0f / (2.0f * Mathf::PI);
    for (int i = 0; i < count; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        float r = radius + 6.0f * std::sin(static_cast<float>(i) * 0.7f);
        out.push_back({r * std::sin(a), 3.0f * std::sin(static_cast<float>(i) * 0.3f), r * std::cos(a)});
    }
    return out;
}

SplineTrack* MakeLoop(int count) {
    GameObject* go = GameObject::Create("track");
    auto* t = go->AddComponent<SplineTrack>();
    t->SetPoints(Loop(count), true);
    return t;
}

// One mover as a train car uses it: a listener looking for metadata at every point it passes.
void BM_MoverUpdate(benchmark::State& state) {
    Engine::Reset();
    SplineTrack* track = MakeLoop(static_cast<int>(state.range(0)));
    GameObject* go = GameObject::Create("car");
    auto* m = go->AddComponent<SplineMover>();
    m->track = track;
    m->speed = static_cast<float>(state.range(1));
    m->startPosition = track->length() * 0.37f;
    m->Play();
    int passed = 0;
    m->onControlPointReached.AddListener([&passed](SplineMoverEventArgs& e) {
        if (e.controlPoint->GetComponent<SplineTrack>() == nullptr) ++passed;
    });
    Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        m->Update();
        benchmark::DoNotOptimize(go->transform->localPosition);
    }
    state.counters["points_passed"] = passed;
    state.SetItemsProcessed(state.iterations());
    Engine::Reset();
}
// Track points x speed (20 units/s: a train; 600 units/s: a point every frame).
BENCHMARK(BM_MoverUpdate)->Args({100, 20})->Args({10000, 20})->Args({100, 600})->Args({10000, 600});

void BM_TrackBuild(benchmark::State& state) {
    Engine::Reset();
    SplineTrack* track = MakeLoop(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        track->Rebuild();
        benchmark::DoNotOptimize(track->length());
    }
    Engine::Reset();
}
BENCHMARK(BM_TrackBuild)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A lookup with no cached segment: a binary search over the segments.
void BM_ColdLookup(benchmark::State& state) {
    Engine::Reset();
    SplineTrack* track = MakeLoop(static_cast<int>(state.range(0)));
    float len = track->length(), d = 0;
    for (auto _ : state) {
        d += len * 0.618034f;
        if (d > len) d -= len;
        benchmark::DoNotOptimize(track->PositionAtDistance(d));
    }
    Engine::Reset();
}
BENCHMARK(BM_ColdLookup)->Arg(100)->Arg(10000);

}  // namespace
