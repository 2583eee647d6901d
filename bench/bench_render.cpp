// Frames of the game as a player sees it: a level of the gameplay scene, the autopilot driving,
// the follow camera, the HUD, drawn by the GL renderer (Mesa's llvmpipe where there is no GPU)
// through a headless EGL context, at the top quality (shadows on, smoothing on). Each iteration
// steps the game a few frames (not timed), then renders it and waits for the GPU to finish
// (glFinish, timed), so the frames cover a stretch of the drive: the start with the tutorial hand,
// the boards, the scenery and the run along the line. Reports the median and the slowest frame,
// the draw calls and the triangles per frame (shadow pass included), whether the shadows were on
// and how the frame was smoothed (samples per pixel, or 1 for the pass).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/Gl.h"
#include "app/desktop/GlContext.h"
#include "app/play/Autopilot.h"
#include "app/runner/EngineSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/ui/Button.h"
#include "gameplay/screens/UIManagerObject.h"
#include "progress/PrefsManager.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStepsPerFrame = 5;  // 120 timed frames span the first 10 s of the drive

void BM_RenderLevelWhileDriving(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1)), width = height * 16 / 9;
    std::string why;
    if (!GlContext::Shared(&why)) {
        state.SkipWithError(("no GL: " + why).c_str());
        return;
    }
    Log::SetStderr(false);
    EngineSetup::Install("");
    SceneLoader::Install(JX_SOURCE_DIR "/assets");
    Engine::Reset();
    RenderSettings::Reset();
    PlayerPrefs::DeleteAll();
    PrefsManager::SetCurrentLevel(level);
    PrefsManager::SetGameMode("Challenge");
    PrefsManager::SetSelectedPlayerValue(0);
    int index = SceneLoader::EnsureInBuildList("SampleScene");
    if (index < 0 || !SceneManager::LoadNow(index)) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    Screen::width = width;
    Screen::height = height;
    Autopilot pilot;
    auto renderer = std::make_unique<DesktopRenderer>();
    // The mission statement (shown when the intro ends) would hold the game: closed as a player does.
    for (int i = 0; i < 600; ++i) {
        Engine::Step(kFrame);
        UIManagerObject* ui = UIManagerObject::instance;
        if (ui && ui->ObjectivePanel && ui->ObjectivePanel->activeInHierarchy())
            if (auto* ok = ui->ObjectivePanel->GetComponentInChildren<Button>(); ok && ok->Click()) break;
    }
    QualitySettings::SetQualityLevel(6);
    std::vector<double> ms;
    double triangles = 0, draws = 0;
    bool shadows = true;
    for (auto _ : state) {
        for (int i = 0; i < kStepsPerFrame; ++i) {
            pilot.Drive();
            Engine::Step(kFrame);
        }
        auto start = std::chrono::steady_clock::now();
        renderer->Render(width, height);
        glFinish();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        triangles += renderer->scene().stats().triangles;
        draws += renderer->drawCalls();
        shadows = shadows && renderer->scene().shadowsOn();
    }
    if (!ms.empty()) {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["slowest_ms"] = sorted.back();
        state.counters["triangles"] = triangles / static_cast<double>(ms.size());
        state.counters["draw_calls"] = draws / static_cast<double>(ms.size());
    }
    state.counters["shadows"] = shadows ? 1 : 0;
    state.counters["smoothing"] = renderer->smoothingPass() ? 1 : renderer->samples();
    state.counters["trackTriangles"] = static_cast<double>(renderer->tracks().triangleCount());
    renderer.reset();  // its GL objects go while the context is current
    Engine::Reset();
}
}  // namespace

// 120 frames each, five game steps apart: the first 10 s of a level after its intro, from the start along the line, at
// 1280 x 720, 1920 x 1080 and 3840 x 2160. Level 1 is the plain one; 5 and 8 the busiest
// (terrain, hills, the helicopter over the line, most triangles on screen), 13 the chase and 17
// the loading yard.
BENCHMARK(BM_RenderLevelWhileDriving)
    ->ArgNames({"level", "height"})
    ->ArgsProduct({{1, 5, 8, 13, 17}, {720, 1080, 2160}})
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
