// Whole headless runs as the player's command starts them: level 1 of the gameplay scene driven by
// the autopilot until the level is complete, and the start-up alone (data folder, settings, every
// system, the scene loaded, up to the first frame). Beside bench_gameplay's frame, these include
// the driver, the timeline and everything a run does once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/runner/GameRun.h"
#include "app/runner/RunPlan.h"
#include "engine/core/Log.h"

namespace {
RunPlan Level1Plan(const std::string& dataDir) {
    RunPlan plan;
    std::string error;
    if (!RunPlan::FromArguments({"--headless", "--level", "1", "--autopilot", "--data-dir", dataDir}, plan, error))
        std::abort();
    return plan;
}

std::string FreshFolder() {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("jx-bench-run-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    return dir.string();
}

void BM_WholeRunLevel1Autopilot(benchmark::State& state) {
    Log::SetStderr(false);
    int frames = 0;
    bool completed = true;
    for (auto _ : state) {
        std::string dir = FreshFolder();
        RunPlan plan = Level1Plan(dir);
        GameRun run(plan);
        completed = run.RunHeadless() == ExitCode::Ok && completed;
        frames = run.frames();
        std::filesystem::remove_all(dir);
    }
    if (!completed) state.SkipWithError("the autopilot did not complete level 1");
    state.counters["frames"] = frames;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRunLevel1Autopilot)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_StartUpToFirstFrame(benchmark::State& state) {
    Log::SetStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = FreshFolder();
        RunPlan plan = Level1Plan(dir);
        state.ResumeTiming();
        {
            GameRun run(plan);
            if (!run.Start()) state.SkipWithError("the run did not start");
            run.Step(plan.frameTime);
            state.PauseTiming();
            run.Finish();
        }
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
}  // namespace
