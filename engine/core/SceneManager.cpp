/*
 * Queues scene loads and carries out at most one per ProcessPending call. LoadScene and
 * LoadSceneAsync only append to gPending, so the current scene stays until ProcessPending hands an
 * index to LoadNow. That clears the active scene, installs a new one, runs gLoader, activates the
 * roots and invokes sceneLoaded. The persistent scene is separate and survives loads; Reset clears
 * both.
 */
#include "engine/core/SceneManager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
struct PendingLoad {
    int index;
    std::shared_ptr<AsyncOperation> op;  // null for LoadScene
    std::function<float()> prepared;     // the preparer's progress, when there is one
    // Counts only the polls at which the preparer reported completion.
    int polls = 0;
};
std::vector<SceneInfo> gBuildList;
SceneManager::Loader gLoader;
SceneManager::Preparer gPreparer;
std::unique_ptr<Scene> gActive;
std::unique_ptr<Scene> gPersistent;
std::vector<PendingLoad> gPending;

// Simulated loading: an asynchronous load advances this much per frame until 0.9.
constexpr float kProgressPerFrame = 0.3f;

int Resolve(std::string_view name) {
    int i = SceneManager::BuildIndexOf(name);
    if (i < 0)
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build settings");
    return i;
}
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneInfo> scenes) { gBuildList = std::move(scenes); }
const std::vector<SceneInfo>& SceneManager::BuildList() { return gBuildList; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(gBuildList.size()); }

// Matches the exact name; with duplicates the first entry wins.
int SceneManager::BuildIndexOf(std::string_view name) {
    for (size_t i = 0; i < gBuildList.size(); ++i)
        if (gBuildList[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::SetLoader(Loader loader) { gLoader = std::move(loader); }

void SceneManager::SetPreparer(Preparer preparer) { gPreparer = std::move(preparer); }

void SceneManager::LoadScene(int buildIndex) {
    // Checked here so the caller's mistake is logged at once, and again in LoadNow because the
    // build list can be replaced while the load is queued.
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    gPending.push_back({buildIndex, nullptr, {}, 0});
}

void SceneManager::LoadScene(std::string_view name) {
    int i = Resolve(name);
    if (i >= 0) LoadScene(i);
}

// Returns null for a bad index, so check the result before using it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return nullptr;
    }
    PendingLoad load{buildIndex, op, {}, 0};
    // Preparation begins when the load is queued, even if other loads are ahead of it.
    if (gPreparer) load.prepared = gPreparer(gBuildList[static_cast<size_t>(buildIndex)]);
    gPending.push_back(std::move(load));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int i = Resolve(name);
    return i >= 0 ? LoadSceneAsync(i) : nullptr;
}

// Creates an empty scene on first use, so the result is never null; its buildIndex stays -1.
Scene* SceneManager::GetActiveScene() {
    if (!gActive) {
        gActive = std::make_unique<Scene>();
        gActive->name = "Untitled";
    }
    return gActive.get();
}

Scene* SceneManager::PersistentScene() {
    if (!gPersistent) {
        gPersistent = std::make_unique<Scene>();
        gPersistent->name = "DontDestroyOnLoad";
        gPersistent->persistent = true;
    }
    return gPersistent.get();
}

std::string SceneManager::ActiveSceneName() { return GetActiveScene()->name; }

bool SceneManager::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        lastError = "no scene with build index " + std::to_string(buildIndex);
        Debug::LogError(lastError);
        ++failedLoads;
        return false;
    }
    // A reference into gBuildList that is used until the end, so callbacks and the loader must not
    // call SetBuildList.
    const SceneInfo& info = gBuildList[buildIndex];
    // Runs before gActive is replaced, so OnDestroy callbacks still see the old scene as active.
    GetActiveScene()->Clear(true);
    gActive = std::make_unique<Scene>();
    gActive->name = info.name;
    gActive->buildIndex = buildIndex;
    std::string error;
    // Objects made while this is set stay inactive; ActivateLoaded wakes the roots once the whole
    // scene exists.
    Engine::loading = true;
    bool ok = false;
    try {
        ok = gLoader ? gLoader(info, error) : (error = "no scene loader installed", false);
    } catch (const std::exception& e) {
        // A parser that throws must not leave the engine in loading mode with half a scene.
        error = std::string("the scene loader threw: ") + e.what();
    }
    Engine::loading = false;
    if (!ok) {
        // No callbacks, as these objects were never activated. The emptied scene stays active
        // under the requested name.
        gActive->Clear(false);
        lastError = error;
        ++failedLoads;
        Debug::LogError("Scene '" + info.name + "' failed to load: " + error);
        return false;
    }
    // A copy, because activation may add or remove roots, which would invalidate iterators into
    // the scene's own deque.
    auto roots = gActive->roots();
    for (Transform* r : roots) r->gameObject->ActivateLoaded();
    sceneLoaded.Invoke(gActive.get());
    return true;
}

void SceneManager::ProcessPending() {
    if (gPending.empty()) return;
    // A plain LoadScene wins over everything queued before it.
    for (size_t i = 0; i < gPending.size(); ++i) {
        PendingLoad& p = gPending[i];
        if (!p.op) {
            // Copied first, since the erase destroys p. With async A, plain B and async C queued,
            // A and B are removed, B loads and C stays.
            int index = p.index;
            gPending.erase(gPending.begin(), gPending.begin() + static_cast<long>(i) + 1);
            LoadNow(index);
            return;
        }
    }
    PendingLoad& p = gPending.front();
    bool ready;
    if (p.prepared) {
        // Held at 0.9 until activation, as engines report it.
        // Never in the frame it started: its loading screen shows at least once.
        const float f = p.prepared();
        // The short circuit starts counting only when f reaches 1, so the first complete poll is
        // not ready and the second is.
        ready = f >= 1.0f && p.polls++ > 0;
        p.op->progress = ready ? 0.9f : std::min(0.9f, 0.9f * f);
    } else {
        // Without a preparer, progress goes 0.3, 0.6, 0.9, so the third poll is ready.
        if (p.op->progress < 0.9f) p.op->progress = std::min(0.9f, p.op->progress + kProgressPerFrame);
        ready = p.op->progress >= 0.9f;
    }
    // Only the front load advances: holding back its activation also holds the async loads behind
    // it, but not a plain LoadScene.
    if (ready && p.op->allowSceneActivation) {
        // Both are copied and the entry erased before LoadNow, whose callbacks may queue further
        // loads and move the vector's elements.
        auto op = p.op;
        int index = p.index;
        gPending.erase(gPending.begin());
        LoadNow(index);
        op->progress = 1.0f;
        // Set whatever LoadNow returned: done means the attempt is over, and lastError and
        // failedLoads record a failure.
        op->done = true;
    }
}

// The build list, loader and preparer stay installed, so loading can start again without setting
// them up.
void SceneManager::Reset() {
    gPending.clear();
    // With callbacks, so components can clear their class-wide instances.
    if (gActive) gActive->Clear(true);
    if (gPersistent) gPersistent->Clear(true);
    gActive.reset();
    gPersistent.reset();
    sceneLoaded.RemoveAllListeners();
    lastError.clear();
    failedLoads = 0;
}
