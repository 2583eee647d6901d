#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_) out.push_back(t->gameObject);
    return out;
}

void Scene::Clear(bool callbacks) {
    if (callbacks) {
        auto rootsCopy = roots_;
        for (Transform* r : rootsCopy) r->gameObject->DestroyNow();
    }
    roots_.clear();
    objects_.clear();
}
