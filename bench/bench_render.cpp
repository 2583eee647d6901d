// One 1280 x 720 frame of a level-sized scene (a few hundred shapes and a track) through the software
// renderer on one core. Reports the median time and the triangles painted.
#include <benchmark/benchmark.h>

#include "app/desktop/PixelBuffer.h"
#include "app/desktop/RenderTestScene.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/TrackMesher.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"

static void BM_RenderLevelFrame(benchmark::State& state) {
    Engine::Reset();
    RenderSettings::Reset();
    RenderTestScene::Build();
    Engine::Step(1.0f / 60.0f);
    TrackMesher tracks;
    tracks.Add(RenderTestScene::TrackLine(), TrackMesher::Params{});
    SceneRenderer renderer;
    renderer.SetWorldMeshes(tracks.Pointers());
    PixelBuffer buf;
    buf.Resize(1280, 720);
    for (auto _ : state) {
        renderer.Render(buf);
        benchmark::DoNotOptimize(buf.pixels.data());
    }
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["shapes"] = renderer.stats().shapes;
    state.counters["sceneShapes"] = static_cast<double>(FindObjectsOfType<ShapeRenderer>().size());
    state.counters["trackTriangles"] = static_cast<double>(tracks.TriangleCount());
    Engine::Reset();
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
