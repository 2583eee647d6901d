// Cost of the frame loop: one frame with N ticking components beside a plain loop of virtual calls
// over N objects of the same size (the floor a dispatcher cannot beat), and an empty frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

class Ticker : public Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// Same size as a Ticker and allocated one by one like it, so the floor touches as much memory.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct Plain : PlainBase {
    void Update() override { ++ticks; }
    int ticks = 0;
    char pad[sizeof(Ticker) - sizeof(PlainBase) - sizeof(int)];
};

void PerUpdateCounter(benchmark::State& state) {
    // Seconds per call, inverted from the rate; printed with an SI prefix (n = nanoseconds).
    state.counters["per_update"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameWithTickingComponents(benchmark::State& state) {
    Log::SetStderr(false);
    Engine::Reset();
    const auto n = state.range(0);
    for (int64_t i = 0; i < n; ++i) GameObject::Create("ticker")->AddComponent<Ticker>();
    Engine::Step(1.0f / 60.0f);  // Start everything before measuring
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    PerUpdateCounter(state);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithTickingComponents)->Arg(10)->Arg(1000)->Arg(100000);

void BM_VirtualCallFloor(benchmark::State& state) {
    const auto n = state.range(0);
    std::vector<std::unique_ptr<PlainBase>> owned;
    std::vector<PlainBase*> list;
    for (int64_t i = 0; i < n; ++i) {
        owned.push_back(std::make_unique<Plain>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (PlainBase* p : list) p->Update();
        benchmark::ClobberMemory();
    }
    PerUpdateCounter(state);
}
BENCHMARK(BM_VirtualCallFloor)->Arg(10)->Arg(1000)->Arg(100000);

void BM_EmptyFrame(benchmark::State& state) {
    Log::SetStderr(false);
    Engine::Reset();
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    Engine::Reset();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
