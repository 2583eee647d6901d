// One 1280 x 720 frame of the game as a player sees it: level 1 of the gameplay scene, the autopilot
// driving, the follow camera, the HUD, through the software renderer on one core. Each iteration
// steps the game one frame (not timed) and renders it (timed), so the frames cover a stretch of the
// drive: the start with the tutorial hand, the boards, the coins and the run towards the station.
// Reports the median and the slowest frame and the triangles painted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/PixelBuffer.h"
#include "app/play/Autopilot.h"
#include "app/runner/EngineSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/serialization/SceneLoader.h"
#include "progress/PrefsManager.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void BM_RenderLevel1WhileDriving(benchmark::State& state) {
    Log::SetStderr(false);
    EngineSetup::Install("");
    SceneLoader::Install(JX_SOURCE_DIR "/assets");
    Engine::Reset();
    RenderSettings::Reset();
    PlayerPrefs::DeleteAll();
    PrefsManager::SetCurrentLevel(1);
    PrefsManager::SetGameMode("Challenge");
    PrefsManager::SetSelectedPlayerValue(0);
    int index = SceneLoader::EnsureInBuildList("SampleScene");
    if (index < 0 || !SceneManager::LoadNow(index)) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    Screen::width = 1280;
    Screen::height = 720;
    Autopilot pilot;
    DesktopRenderer renderer;
    PixelBuffer buf;
    buf.Resize(1280, 720);
    std::vector<double> ms;
    double triangles = 0;
    for (auto _ : state) {
        pilot.Drive();
        Engine::Step(kFrame);
        auto start = std::chrono::steady_clock::now();
        renderer.Render(buf);
        benchmark::DoNotOptimize(buf.pixels.data());
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        triangles += renderer.scene().stats().triangles;
    }
    if (!ms.empty()) {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["slowest_ms"] = sorted.back();
        state.counters["triangles"] = triangles / static_cast<double>(ms.size());
    }
    state.counters["trackTriangles"] = static_cast<double>(renderer.tracks().triangleCount());
    Engine::Reset();
}
}  // namespace

// 1,800 frames: the first 30 s of level 1, from the platform of the start to the coins and beyond.
BENCHMARK(BM_RenderLevel1WhileDriving)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMillisecond);
