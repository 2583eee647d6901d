// One 1280 x 720 frame of a level-sized scene (a few hundred shapes, a track with a junction branch
// and a HUD-sized canvas) through the software renderer on one core. Reports the median time and
// the triangles painted.
#include <benchmark/benchmark.h>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/PixelBuffer.h"
#include "app/desktop/RenderTestScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"

static void BM_RenderLevelFrame(benchmark::State& state) {
    Engine::Reset();
    RenderSettings::Reset();
    Screen::width = 1280;
    Screen::height = 720;
    RenderTestScene::Build();
    RenderTestScene::BuildHud();
    Engine::Step(1.0f / 60.0f);
    DesktopRenderer renderer;
    PixelBuffer buf;
    buf.Resize(1280, 720);
    for (auto _ : state) {
        renderer.Render(buf);
        benchmark::DoNotOptimize(buf.pixels.data());
    }
    state.counters["triangles"] = renderer.scene().stats().triangles;
    state.counters["shapes"] = renderer.scene().stats().shapes;
    state.counters["sceneShapes"] = static_cast<double>(FindObjectsOfType<ShapeRenderer>().size());
    state.counters["trackTriangles"] = static_cast<double>(renderer.tracks().triangleCount());
    Engine::Reset();
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
