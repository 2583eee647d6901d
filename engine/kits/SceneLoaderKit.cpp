/*
 * Shows the loading screen, starts an asynchronous load and keeps its operation, which then tells
 * whether a new request may start. LoadSceneUnder finds a loader under a panel or loads directly.
 */
#include "engine/kits/SceneLoaderKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

void SceneLoaderKit::LoadScene(const std::string& sceneName) {
    if (isLoading()) {
        Debug::LogWarning("SceneLoaderKit: already loading " + requestedScene + ", ignoring " + std::string(sceneName));
        return;
    }
    requestedScene = std::string(sceneName);
    // With no loading screen set, the loader's own object is shown, so a loader kept on a hidden
    // panel object reveals it.
    GameObject* screen = loadingScreen ? loadingScreen.get() : gameObject;
    if (screen) screen->SetActive(true);
    operation_ = SceneManager::LoadSceneAsync(sceneName);
}

// A null operation means nothing was requested yet; a finished one no longer blocks the next
// request.
bool SceneLoaderKit::isLoading() const { return operation_ && !operation_->isDone(); }

void SceneLoaderKit::LoadSceneUnder(GameObject* loadingPanel, std::string_view sceneName) {
    SceneLoaderKit* loader = loadingPanel ? loadingPanel->GetComponentInChildren<SceneLoaderKit>(true) : nullptr;
    if (loader) {
        loader->LoadScene(std::string(sceneName));
        return;
    }
    Debug::LogWarning("SceneLoaderKit: no scene loader under the loading panel, loading " + std::string(sceneName) +
                      " directly");
    SceneManager::LoadScene(sceneName);
}
