// Scene loading and Instantiate through the scene format: a scene of N objects with a component
// each (fields, references, a binding), a level of N zones along a track, and the copy of a small
// subtree.
#include <benchmark/benchmark.h>

#include <string>

#include "app/runner/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/SceneLoader.h"

namespace {
// Builds a scene whose first object is a fixed hud, so each generated entry can start with a comma
// and n = 0 still gives valid JSON. Each oN points at itself by name in watched and onClick, so
// every object brings its own references to resolve.
std::string SceneOf(int n) {
    std::string s = R"({"objects": [{"name": "hud", "components": [{"type": "Canvas"}]})";
    for (int i = 0; i < n; ++i) {
        std::string name = "o" + std::to_string(i);
        s += R"(, {"name": ")" + name + R"(", "transform": {"position": [0, 0, )" + std::to_string(i) +
             R"(]}, "components": [{"type": "DemoNarrator", "fields": {"watched": "#)" + name +
             R"(", "delay": 1.5, "reports": 0}}, {"type": "Button", "fields": {"onClick": [{"target": "#)" + name +
             R"(:DemoNarrator", "method": "Announce"}]}}], "children": [{"name": "part"}]})";
    }
    return s + "]}";
}

// Spreads the zones over the first 19000 units of a track at least 20000 long, so none lands past
// its end. With 100 zones they sit 190 apart and the last is at 18810.
std::string LevelOf(int zones) {
    std::string s =
        R"({"tracks": [{"name": "main", "points": [[0, 0, 0], [0, 0, 10000], [100, 0, 20000]]}], "zones": [)";
    for (int i = 0; i < zones; ++i)
        s += std::string(i ? ", " : "") + R"({"track": "main", "at": )" + std::to_string(i * 19000.0 / zones) +
             R"(, "size": [6, 6, 4], "tag": "Zone"})";
    return s + "]}";
}

void Prepare() {
    // The static initialiser runs the setup once per process, so each benchmark can call Prepare
    // first and work whichever benchmarks are selected.
    static bool done = [] {
        Log::SetStderr(false);
        EngineSetup::RegisterComponents();
        SceneManager::SetLoader(&SceneLoader::Load);
        return true;
    }();
    (void)done;
}

void BM_LoadScene(benchmark::State& state) {
    Prepare();
    int n = static_cast<int>(state.range(0));
    // The text is built and handed over before the loop, which keeps string generation out of the
    // measured time.
    SceneLoader::SetFileText("scenes/Bench.json", SceneOf(n));
    int index = SceneLoader::EnsureInBuildList("Bench");
    for (auto _ : state) {
        if (!SceneManager::LoadNow(index)) state.SkipWithError("load failed");
    }
    // Every step of SceneOf yields two objects, oN and its child, so n = 1000 counts as 2000 per
    // load; the single hud is left out.
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(n) * 2 * state.iterations(), benchmark::Counter::kIsRate);
    Engine::Reset();
}
BENCHMARK(BM_LoadScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
    Prepare();
    int n = static_cast<int>(state.range(0));
    SceneLoader::SetFileText("levels/bench.json", LevelOf(n));
    // The scene holds one entry that names the level, so the load time comes almost entirely from
    // the zones.
    SceneLoader::SetFileText("scenes/BenchLevel.json", R"({"objects": [{"level": "bench"}]})");
    int index = SceneLoader::EnsureInBuildList("BenchLevel");
    for (auto _ : state) {
        if (!SceneManager::LoadNow(index)) state.SkipWithError("load failed");
    }
    Engine::Reset();
}
BENCHMARK(BM_LoadLevel)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Instantiate(benchmark::State& state) {
    Prepare();
    SceneLoader::SetFileText("scenes/Bench.json", SceneOf(1));
    SceneManager::LoadNow(SceneLoader::EnsureInBuildList("Bench"));
    // The lookup has to follow the load, which creates o0; the same original then serves every
    // iteration.
    GameObject* original = GameObject::Find("o0");
    for (auto _ : state) {
        GameObject* copy = Instantiate(original);
        // Destroying the copy at once keeps the scene from growing between iterations, so the
        // reported time covers a copy and its removal.
        DestroyImmediate(copy);
    }
    Engine::Reset();
}
BENCHMARK(BM_Instantiate)->Unit(benchmark::kMicrosecond);

// A wide scene: N plain objects side by side, as roots (shape 0) or as children of one root
// (shape 1), loaded from its file and unloaded again. Both must cost in proportion to N.
std::string WideSceneOf(int n, bool nested) {
    std::string items;
    // An entry with a six-digit index and the longer tag takes 40 characters including its
    // separator, so the largest scenes fit without the string growing.
    items.reserve(static_cast<size_t>(n) * 40);
    for (int i = 0; i < n; ++i) {
        if (i) items += ", ";
        // One object in a hundred, starting with w0, gets the Coin tag: 250 of 25000.
        items += R"({"name": "w)" + std::to_string(i) + R"(", "tag": ")" + (i % 100 ? "Untagged" : "Coin") + "\"}";
    }
    if (nested) return R"({"objects": [{"name": "wide", "children": [)" + items + "]}]}";
    return R"({"objects": [)" + items + "]}";
}

void BM_LoadUnloadWide(benchmark::State& state) {
    Prepare();
    int n = static_cast<int>(state.range(0));
    SceneLoader::SetFileText("scenes/Wide.json", WideSceneOf(n, state.range(1) != 0));
    SceneLoader::SetFileText("scenes/Empty.json", R"({"objects": []})");
    int wide = SceneLoader::EnsureInBuildList("Wide");
    int empty = SceneLoader::EnsureInBuildList("Empty");
    for (auto _ : state) {
        // Loading the empty scene makes the wide one unload inside the timed loop, so both
        // directions are measured.
        if (!SceneManager::LoadNow(wide) || !SceneManager::LoadNow(empty)) state.SkipWithError("load failed");
    }
    // Each object counts once although it is both loaded and unloaded; the extra root of the
    // nested shape is not counted.
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(n) * state.iterations(), benchmark::Counter::kIsRate);
    Engine::Reset();
}
BENCHMARK(BM_LoadUnloadWide)
    ->ArgNames({"objects", "nested"})
    ->ArgsProduct({{25000, 100000, 200000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
}  // namespace
