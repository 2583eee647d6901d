#pragma once
// The build list and scene loading. Loads requested during a frame happen at its end.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class Scene;

struct SceneInfo {
    std::string name;
    std::string path;
};

class SceneManager {
public:
    // Fills the freshly created active scene; on failure it sets error and the load is undone whole.
    using Loader = std::function<bool(const SceneInfo& scene, std::string& error)>;

    static void SetBuildList(std::vector<SceneInfo> scenes);
    static const std::vector<SceneInfo>& BuildList();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(std::string_view name);
    static void SetLoader(Loader loader);
    // Starts the slow part of a scene's asynchronous load off the main thread (reading its files)
    // and returns how far it has got, 0..1, asked on the main thread once a frame. Without one an
    // asynchronous load reports a simulated progress.
    using Preparer = std::function<std::function<float()>(const SceneInfo& scene)>;
    static void SetPreparer(Preparer preparer);
    // Whether an asynchronous load waits for its files in the frame after it starts (headless runs
    // and tests, for the same frames every time) or lets the frames go on (the window).
    static inline bool waitForLoads = true;

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Loads at once (the runner's first scene, tests). False with lastError set when it failed.
    static bool LoadNow(int buildIndex);

    static Scene* GetActiveScene();
    static Scene* PersistentScene();
    static std::string ActiveSceneName();
    static inline Event<Scene*> sceneLoaded;
    static inline std::string lastError;
    static inline int failedLoads = 0;

    // Engine internals.
    static void ProcessPending();
    static void Reset();
};
