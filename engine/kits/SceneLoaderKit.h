#pragma once
// A scene loader in the manner of loading-screen packages: asked for a scene by name, it shows its
// loading screen and loads the scene asynchronously; the switch happens when the load is done.
// Callers usually keep it under their loading panel and reach it with LoadSceneUnder.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AsyncOperation;
class GameObject;

class SceneLoaderKit : public Component {
public:
    // Shown while the scene loads; empty: this component's own object.
    Ref<GameObject> loadingScreen;
    // The scene asked for last (state), empty until a load starts.
    std::string requestedScene;

    // A second request while one is loading is ignored: the first scene wins, as the package does.
    void LoadScene(const std::string& sceneName);
    bool isLoading() const;
    const std::shared_ptr<AsyncOperation>& operation() const { return operation_; }

    // Loads through the loader found on the panel or among its children (inactive ones too). With
    // no loader there it says so and loads straight through the scene manager, so a screen with a
    // missing loader still leaves.
    static void LoadSceneUnder(GameObject* loadingPanel, std::string_view sceneName);

private:
    std::shared_ptr<AsyncOperation> operation_;
};
