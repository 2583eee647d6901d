/*
 * Owns a scene's objects and keeps two indexes in step: the ordered roots and the lists by tag.
 * Each GameObject stores its slot in objects_ and in its tag list, so removal moves the last
 * element into the gap instead of searching. Whatever moves an element must also update its stored
 * slot. Clear destroys the roots through their callbacks in passes, then drops what is left.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_) out.push_back(t->gameObject);
    return out;
}

// Emptied lists stay in the map, hence the second test. The pointer leads to the live list, which
// changes as objects are tagged or removed.
const std::vector<GameObject*>* Scene::Tagged(std::string_view tag) const {
    auto it = tagged_.find(tag);
    return it == tagged_.end() || it->second.empty() ? nullptr : &it->second;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->sceneSlot_ = objects_.size();
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    IndexTag(raw);
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    size_t slot = go->sceneSlot_;
    // Rejects an object of another scene or one already released, whose kNoSlot is past any size.
    if (slot >= objects_.size() || objects_[slot].get() != go) return nullptr;
    UnindexTag(go);
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // Releasing slot 1 of 4 moves the object from slot 3 into slot 1.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    go->sceneSlot_ = kNoSlot;
    return owned;
}

void Scene::IndexTag(GameObject* go) {
    auto& list = tagged_[go->tag_];
    go->tagSlot_ = list.size();
    list.push_back(go);
}

// Looks up the current tag_, so call it before the tag changes and IndexTag after.
void Scene::UnindexTag(GameObject* go) {
    auto it = tagged_.find(go->tag_);
    if (it == tagged_.end()) return;
    auto& list = it->second;
    size_t slot = go->tagSlot_;
    if (slot >= list.size() || list[slot] != go) return;
    list[slot] = list.back();
    list[slot]->tagSlot_ = slot;
    list.pop_back();
    // Must come last: when go is the last element, the lines above write its old slot back.
    go->tagSlot_ = kNoSlot;
}

void Scene::Unlink(std::deque<Transform*>& list, Transform* t) {
    if (!list.empty() && list.back() == t) return list.pop_back();
    if (!list.empty() && list.front() == t) return list.pop_front();
    if (auto it = std::find(list.begin(), list.end(), t); it != list.end()) list.erase(it);
}

void Scene::Unlink(std::vector<Transform*>& list, Transform* t) {
    if (!list.empty() && list.back() == t) return list.pop_back();
    if (auto it = std::find(list.begin(), list.end(), t); it != list.end()) list.erase(it);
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
        // By handle: a callback may destroy a later root itself.
        std::vector<ObjectId> ids;
        ids.reserve(roots_.size());
        for (Transform* r : roots_) ids.push_back(r->gameObject->id());
        for (ObjectId id : ids)
            if (auto* go = dynamic_cast<GameObject*>(Object::Resolve(id)); go && go->scene() == this) go->DestroyNow();
        Engine::loading = wasLoading;
    }
    roots_.clear();
    objects_.clear();
    tagged_.clear();
}
