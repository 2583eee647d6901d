// Preference store throughput: sets that reach disk (set + the frame's flush) and sets alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace {

// A store about the size the game keeps (a few dozen keys), in a fresh folder under /tmp.
class PrefsFolder {
public:
    PrefsFolder() {
        char tmpl[] = "/tmp/prefs-bench-XXXXXX";
        dir_ = ::mkdtemp(tmpl) ? tmpl : "/tmp";
        PlayerPrefs::Open(dir_);
        for (int i = 0; i < 40; ++i) PlayerPrefs::SetInt("player" + std::to_string(i), i);
        PlayerPrefs::SetString("Mode", "Challenge");
        PlayerPrefs::SetString("LastRewardTime", "2024-05-01T10:00:00Z");
        PlayerPrefs::SetFloat("sounds", 1.0f);
        PlayerPrefs::Save();
    }
    ~PrefsFolder() {
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }

private:
    std::string dir_;
};

void BM_SetAndFlush(benchmark::State& state) {
    PrefsFolder folder;
    int32_t coins = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("COINSEARNED", ++coins);
        PlayerPrefs::EndFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
// Real time: the flush waits on fsync, which costs little CPU.
BENCHMARK(BM_SetAndFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetWithoutFlush(benchmark::State& state) {
    PrefsFolder folder;
    const std::vector<std::string> keys = {"COINSEARNED", "LEVEL", "experiance", "SELECTEDPlayer"};
    int32_t n = 0;
    for (auto _ : state) {
        ++n;
        PlayerPrefs::SetInt(keys[static_cast<size_t>(n) & 3], n);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetWithoutFlush);

void BM_GetInt(benchmark::State& state) {
    PrefsFolder folder;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("player7"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace
