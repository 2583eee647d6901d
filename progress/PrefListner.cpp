/*
 * Fetches the host's initializer and activity once and passes scene, handler and wait-time reports
 * on to it. StartListening, SetHandler and UpdateWaitTime each trigger that fetch; the scene-load
 * listener relies on StartListening having done it.
 */
#include "progress/PrefListner.h"

#include "engine/core/SceneManager.h"
#include "engine/sdk/IHostPlatform.h"
#include "engine/sdk/SdkServices.h"
#include "progress/AppPreferences.h"

namespace Velmora {

void PrefListner::EnsureInitialised() {
    if (initialised_) return;
    // Set first, so a missing host is not asked for again until Reset.
    initialised_ = true;
    hostInitializer.reset();
    auto host = SdkServices::Host();
    if (!host) return;
    mActivity = host->currentActivity();
    hostInitializer = host->GetInitializer(kInitializerClass, mActivity);
    // A stored 0 or a missing key becomes 1, saved at once; any other value is left alone.
    if (AppPreferences::GetInt(kSavedStatistics, 0) == 0) {
        AppPreferences::SetInt(kSavedStatistics, 1);
        AppPreferences::Save();
    }
}

void PrefListner::ReportScene() {
    if (hostInitializer)
        hostInitializer->CurrentLoadedScene(mActivity, SceneManager::ActiveSceneName(), getLoadedLevel(),
                                            getUnlockedLevels());
}

void PrefListner::StartListening() {
    EnsureInitialised();
    // The listener hears only of later loads, so the scene already showing is reported by hand.
    ReportScene();
    // One registration per process: a second start (a test, a second bridge) would report every
    // scene twice.
    if (listener_) SceneManager::sceneLoaded.RemoveListener(listener_);
    listener_ = SceneManager::sceneLoaded.AddListener([](Scene* scene) { OnLevelFinishedLoading(scene, 0); });
}

// Both arguments go unused: the name sent is that of SceneManager's active scene.
void PrefListner::OnLevelFinishedLoading(Scene*, int) { ReportScene(); }

void PrefListner::SetHandler() {
    EnsureInitialised();
    if (hostInitializer) hostInitializer->SetHandler(mActivity);
}

void PrefListner::UpdateWaitTime(std::int64_t waitTime) {
    EnsureInitialised();
    if (hostInitializer) hostInitializer->updateWaitTime(waitTime);
}

void PrefListner::Reset() {
    if (listener_) SceneManager::sceneLoaded.RemoveListener(listener_);
    // 0 stands for no registration, which is what the checks before RemoveListener test.
    listener_ = 0;
    hostInitializer.reset();
    mActivity.clear();
    initialised_ = false;
}

}  // namespace Velmora
