#pragma once
// The real gameplay scene from the source tree's assets, loaded the way the executable loads it:
// every system and component installed, level, mode and train stored first.
#include <string>

#include "app/play/Autopilot.h"
#include "app/runner/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/ui/Button.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/screens/UIManagerObject.h"
#include "progress/PrefsManager.h"
#include "tests/support/Harness.h"

struct GameplayScene {
    Harness h;
    std::string error;

    GameplayScene() {
        EngineSetup::Install(h.dataDir);
        SceneLoader::Install(JX_SOURCE_DIR "/assets");
    }
    ~GameplayScene() {
        Time::timeScale = 1.0f;
        PlayerPrefs::Close();
    }

    bool Load(int level, int train = 0, const std::string& mode = "Challenge") {
        PrefsManager::SetCurrentLevel(level);
        PrefsManager::SetSelectedPlayerValue(train);
        PrefsManager::SetGameMode(mode);
        int index = SceneLoader::EnsureInBuildList("SampleScene");
        bool ok = index >= 0 && SceneManager::LoadNow(index);
        error = ok ? "" : SceneManager::lastError;
        return ok;
    }

    // The mission statement shows when the level's intro ends and holds the game: its OK button
    // closes it, as a player presses it. True when it was showing.
    static bool CloseStatement() {
        UIManagerObject* ui = UIManagerObject::instance;
        if (!ui || !ui->ObjectivePanel || !ui->ObjectivePanel->activeInHierarchy()) return false;
        auto* ok = ui->ObjectivePanel->GetComponentInChildren<Button>();
        return ok && ok->Click();
    }
    // Frames through the intro until the statement shows, then closes it; false if it never showed.
    bool PastTheIntro(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (CloseStatement()) return true;
            h.Step();
        }
        return false;
    }

    static TrainManager* Train() {
        LevelManger* lm = LevelManger::instance;
        return lm && lm->selectPlayer ? lm->selectPlayer->GetComponent<TrainManager>() : nullptr;
    }

    // Frames driven by the autopilot (it acts before each frame, as in headless runs).
    template <class Stop>
    int Drive(int maxFrames, Stop stop) {
        Autopilot pilot;
        for (int i = 0; i < maxFrames; ++i) {
            pilot.Drive();
            Engine::Step(h.frameTime);
            if (stop()) return i + 1;
        }
        return maxFrames;
    }
};

// Small reads the scene tests share (`using namespace scene_checks;` in a test file).
namespace scene_checks {
inline bool Up(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
inline bool LevelWon() { return UIManagerObject::instance && Up(UIManagerObject::instance->levelCompleteMenu); }
inline bool LevelLost() { return UIManagerObject::instance && Up(UIManagerObject::instance->levelFailMenu); }
// By full path, inactive objects too.
inline GameObject* Find(const std::string& path) {
    for (GameObject* go : AllGameObjects())
        if (go->path() == path) return go;
    return nullptr;
}
}  // namespace scene_checks
