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
