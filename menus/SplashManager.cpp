/*
 * Shows the splash, then loads the menu scene while displaying progress. Start runs Splash, which
 * waits and calls LoadButton, the same entry a button can use. LoadScene then polls the load once
 * per frame until it is done.
 */
#include "menus/SplashManager.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "menus/SceneSwitch_Lumo.h"

void SplashManager::Register() {
    ComponentRegistry::Register<SplashManager>("SplashManager")
        .Field("deletePrefs", &SplashManager::deletePrefs)
        .Field("m_Text", &SplashManager::m_Text)
        .Method("LoadButton", &SplashManager::LoadButton);
}

std::string SplashManager::ProgressText(float progress) {
    return "Loading " + std::to_string(Mathf::RoundToInt(progress * 100.0f)) + "%";
}

void SplashManager::Start() { StartCoroutine(Splash()); }

Routine SplashManager::Splash() {
    if (deletePrefs) PlayerPrefs::DeleteAll();
    co_await WaitForSeconds{3.0f};
    LoadButton();
}

void SplashManager::LoadButton() {
    // A press during the 3 s wait starts the load early; the later call from Splash then ends
    // here.
    if (loading_) return;
    loading_ = true;
    StartCoroutine(LoadScene());
}

Routine SplashManager::LoadScene() {
    co_await NextFrame{};
    op_ = SceneManager::LoadSceneAsync(1);
    if (!op_) {
        Debug::LogError("SplashManager: the build list has no menu scene");
        co_return;
    }
    // Activation is held back so that the loop below decides when the menu may take over: from a
    // progress of 0.9 on.
    op_->allowSceneActivation = false;
    // As with the other splash switcher, an app-open ad greets the player over the menu.
    Tasks::Run(SceneSwitch_Lumo::AfterSwitch());
    Debug::Log("Pro :" + std::to_string(op_->progress));
    while (!op_->isDone()) {
        if (m_Text) m_Text->text = ProgressText(op_->progress);
        if (op_->progress >= 0.9f) op_->allowSceneActivation = true;
        co_await NextFrame{};
    }
}
