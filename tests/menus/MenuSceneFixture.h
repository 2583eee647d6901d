#pragma once
// The shipped menu scene, loaded the way a run reaches it: every system and component installed,
// the objects of the whole run (sound player, remote settings, analytics, host bridge) made first,
// then MenuScene. Screens and buttons are found by their paths in the scene.
#include <string>

#include "app/runner/EngineSetup.h"
#include "common/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/Harness.h"

struct MenuScene {
    Harness h;
    std::string error;

    MenuScene() {
        EngineSetup::Install(h.dataDir);
        SceneLoader::Install(JX_SOURCE_DIR "/assets");
        Clock::offset = 0;
        // A fixed calendar: noon, 24 December 2026.
        Clock::source = [] { return 1798113600.0; };
    }
    ~MenuScene() {
        Time::timeScale = 1.0f;
        Clock::source = nullptr;
        Clock::offset = 0;
        PlayerPrefs::Close();
    }

    // The run objects once, then the menu scene (again on each call), stepped past its start.
    bool Load() {
        if (!SoundManager::Instance && !SceneLoader::SpawnPrefab("RunObjects", nullptr, &error)) return false;
        int index = SceneLoader::EnsureInBuildList("MenuScene");
        bool ok = index >= 0 && SceneManager::LoadNow(index);
        error = ok ? "" : SceneManager::lastError;
        if (ok) h.StepSeconds(1.0f);  // past the loading panel
        return ok;
    }

    // By full path, inactive objects too.
    static GameObject* Find(const std::string& path) {
        for (GameObject* go : AllGameObjects())
            if (go->path() == path) return go;
        return nullptr;
    }
    static bool Shown(const std::string& path) {
        GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // A click as the pointer gives it; false when the button is missing, hidden or not interactable.
    bool Click(const std::string& path) {
        GameObject* go = Find(path);
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        bool ok = b && go->activeInHierarchy() && b->Click();
        h.Step();
        return ok;
    }
    static std::string TextAt(const std::string& path) {
        GameObject* go = Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static int ClicksHeard() {
        SoundManager* s = SoundManager::Instance;
        AudioSource* fx = s ? s->effectsChannel() : nullptr;
        return fx && fx->clip == s->click && fx->isPlaying() ? 1 : 0;
    }
};
