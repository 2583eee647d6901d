// Frame cost of the gameplay scene while driving level 1 headless, with the shortest and the
// longest train (1 and 5 cars): what a frame of the game costs without rendering.
#include <benchmark/benchmark.h>

#include <string>

#include "app/runner/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/screens/UIManagerObject.h"
#include "progress/PrefsManager.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The index of the first train with this many cars, or -1.
int TrainWithCars(size_t cars) {
    LevelManger* lm = LevelManger::instance;
    for (size_t i = 0; lm && i < lm->Players.size(); ++i)
        if (auto* t = lm->Players[i] ? lm->Players[i]->GetComponent<TrainManager>() : nullptr)
            if (t->gameObject->GetComponentsInChildren<TrainCarManager>(true).size() == cars)
                return static_cast<int>(i);
    return -1;
}

bool StartLevel1(int train) {
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    PrefsManager::SetCurrentLevel(1);
    PrefsManager::SetGameMode("Challenge");
    PrefsManager::SetSelectedPlayerValue(train);
    int index = SceneLoader::EnsureInBuildList("SampleScene");
    return index >= 0 && SceneManager::LoadNow(index);
}

void BM_GameplayFrame(benchmark::State& state) {
    Log::SetStderr(false);
    EngineSetup::Install("");
    SceneLoader::Install(JX_SOURCE_DIR "/assets");
    size_t cars = static_cast<size_t>(state.range(0));
    if (!StartLevel1(0)) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    int train = TrainWithCars(cars);
    if (train < 0 || !StartLevel1(train)) {
        state.SkipWithError("no train with that many cars");
        return;
    }
    // Prompts and the mission statement (shown when the level's intro ends) would freeze the game:
    // close the statement as a player does and drive without the prompts.
    for (int i = 0; i < 600; ++i) {
        Engine::Step(kFrame);
        UIManagerObject* ui = UIManagerObject::instance;
        if (ui && ui->ObjectivePanel && ui->ObjectivePanel->activeInHierarchy())
            if (auto* ok = ui->ObjectivePanel->GetComponentInChildren<Button>(); ok && ok->Click()) break;
    }
    GameHandler* cab = GameHandler::Instance;
    if (cab && cab->hand1) cab->hand1->SetActive(false);
    if (cab && cab->sliderSpeed) cab->sliderSpeed->SetValue(24);
    for (auto _ : state) Engine::Step(kFrame);
    state.counters["train"] = train;
    Engine::Reset();
}
}  // namespace

// 1,200 frames: 20 s of driving, short of the station.
BENCHMARK(BM_GameplayFrame)->ArgName("cars")->Arg(1)->Arg(5)->Iterations(1200)->Unit(benchmark::kMicrosecond);
