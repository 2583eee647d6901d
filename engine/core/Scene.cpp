#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_) out.push_back(t->gameObject);
    return out;
}

void Scene::Clear(bool callbacks) {
    // OnDisable / OnDestroy may create objects here (debris, effects); they must go the same way,
    // or they would be freed while still in the Update list. The last pass keeps what is created
    // during it inactive, so a spawner that never stops cannot hang the unload.
    constexpr int kMaxPasses = 8;
    for (int pass = 0; callbacks && !roots_.empty() && pass < kMaxPasses; ++pass) {
        const bool last = pass == kMaxPasses - 1;
        const bool wasLoading = Engine::loading;
        if (last) Engine::loading = true;
        auto rootsCopy = roots_;
        for (Transform* r : rootsCopy) r->gameObject->DestroyNow();
        Engine::loading = wasLoading;
    }
    roots_.clear();
    objects_.clear();
}
