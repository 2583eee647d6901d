/*
 * Times the splash and hands over to the menu. Awake schedules Switch, which asks for MenuScene,
 * sets the come-from-splash preference and starts AfterSwitch as a detached task. AfterSwitch is
 * static and touches no member, so it doesn't need this component to stay alive.
 */
#include "menus/SceneSwitch_Lumo.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/kits/SceneLoaderKit.h"
#include "engine/sdk/IProgressionAnalytics.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"
#include "menus/AdCalls.h"
#include "progress/PrefsManager.h"

void SceneSwitch_Lumo::Register() {
    ComponentRegistry::Register<SceneSwitch_Lumo>("SceneSwitch_Lumo")
        .Field("time", &SceneSwitch_Lumo::time)
        .Field("sceneLoader", &SceneSwitch_Lumo::sceneLoader)
        .Method("Switch", &SceneSwitch_Lumo::Switch);
}

void SceneSwitch_Lumo::Awake() {
    if (auto progression = SdkServices::Progression()) progression->Initialize();
    Time::timeScale = 1.0f;
    Invoke(&SceneSwitch_Lumo::Switch, static_cast<float>(time));
}

void SceneSwitch_Lumo::Switch() {
    if (sceneLoader) {
        sceneLoader->LoadScene("MenuScene");
    } else {
        Debug::LogWarning("SceneSwitch_Lumo: no scene loader, loading MenuScene directly");
        SceneManager::LoadScene("MenuScene");
    }
    PrefsManager::SetComeFromSplash(1);
    // Detached: the wait outlives the splash scene, so the ad shows over the menu.
    Tasks::Run(AfterSwitch());
}

Routine SceneSwitch_Lumo::AfterSwitch() {
    // Readiness is sampled once, before the wait, and picks only its length. ShowAdIfReady is
    // called on both paths, so an ad that becomes ready during the 5 s still gets its chance.
    if (AdCalls::AppOpenReady()) {
        Debug::Log("Already load");
        co_await WaitForMilliseconds{2000};
    } else {
        Debug::Log("Already not load");
        co_await WaitForMilliseconds{5000};
    }
    AdCalls::ShowAdIfReady();
}
