// One physics fixed step with trigger zones spread along a 20 km line (x 0..20000) and one kinematic
// train collider driving along it at 30 m/s. The broadphase goal: the 10 000-zone step costs at
// most 1.5x the 100-zone step.
//
// Zones are gates 1 m thick across the track. 10 000 of them on 20 km are one every 2 m, so a 12 m
// train is inside six or seven at any time, where with 100 zones (one every 200 m) it is mostly
// inside none. To tell that work apart from the
// zone count, the runs are repeated with a 3 m train (the nose trigger) and with 10 000 zones on
// 100 parallel lines 50 m apart: the same density around the train as 100 zones on one line.
// BM_StepRatio measures all of them in one run and reports the ratios.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kLine = 20000.0f;
constexpr float kStep = 0.02f;
constexpr float kAdvance = 30.0f * kStep;

// What the train's trigger script does with a zone: look at it when it enters. Like the game's
// dispatcher it does not listen to OnTriggerStay, so the stays cost nothing to deliver.
class ZoneCounter : public Component {
public:
    long enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

class Track {
public:
    Track(int zones, float trainLength, int lines = 1) {
        Engine::Reset();
        Physics::Install();
        int perLine = zones / lines;
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < perLine; ++i) {
                GameObject* z = GameObject::Create("zone");
                z->SetTag("Coin");
                z->transform->localPosition = {(i + 0.5f) * kLine / perLine, 2, 50.0f * line};
                auto* box = z->AddComponent<BoxCollider>();
                box->size = {1, 4, 6};
                box->isTrigger = true;
            }
        train = GameObject::Create("train");
        train->AddComponent<Rigidbody>()->isKinematic = true;
        train->AddComponent<BoxCollider>()->size = {trainLength, 4, 3};
        counter = train->AddComponent<ZoneCounter>();
        train->transform->localPosition = {0, 2, 0};
        PhysicsWorld::Instance().FixedStep(kStep);  // places the zones in the grid
    }
    ~Track() { Engine::Reset(); }

    void Step() {
        x += kAdvance;
        if (x > kLine) x = 0.0f;
        train->transform->localPosition = {x, 2, 0};
        PhysicsWorld::Instance().FixedStep(kStep);
    }

    GameObject* train = nullptr;
    ZoneCounter* counter = nullptr;
    float x = 0.0f;
};

// Arguments: zones, train length in metres, lines.
void BM_FixedStep(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)), static_cast<int>(state.range(2)));
    long steps = 0;
    size_t pairs = 0;
    for (auto _ : state) {
        track.Step();
        ++steps;
        pairs += PhysicsWorld::Instance().contactCount();
    }
    // How many zones the train is in, on average, and how often it enters one.
    state.counters["pairs_per_step"] = static_cast<double>(pairs) / static_cast<double>(steps);
    state.counters["enters_per_step"] = static_cast<double>(track.counter->enters) / static_cast<double>(steps);
}
BENCHMARK(BM_FixedStep)
    ->ArgNames({"zones", "train_m", "lines"})
    ->Args({100, 12, 1})
    ->Args({10000, 12, 1})
    ->Args({100, 3, 1})
    ->Args({10000, 3, 1})
    ->Args({10000, 12, 100});

double NanosPerStep(int zones, float trainLength, int lines) {
    // The train covers the whole line (33 000 steps) so every run sees the same mix of zones passed.
    constexpr int kSteps = 34000;
    Track track(zones, trainLength, lines);
    for (int i = 0; i < 1000; ++i) track.Step();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) track.Step();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / kSteps;
}

void BM_StepRatio(benchmark::State& state) {
    double small12 = 0, large12 = 0, small3 = 0, large3 = 0, parallel = 0;
    for (auto _ : state) {
        small12 = NanosPerStep(100, 12, 1);
        large12 = NanosPerStep(10000, 12, 1);
        small3 = NanosPerStep(100, 3, 1);
        large3 = NanosPerStep(10000, 3, 1);
        parallel = NanosPerStep(10000, 12, 100);
    }
    state.counters["ns_100_12m"] = small12;
    state.counters["ns_10000_12m"] = large12;
    state.counters["ratio_12m"] = large12 / small12;
    state.counters["ratio_3m"] = large3 / small3;
    state.counters["ratio_same_density"] = parallel / small12;
}
BENCHMARK(BM_StepRatio)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
