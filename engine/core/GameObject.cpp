/*
 * Builds, activates, moves, finds and tears down the objects of the scene tree. A Scene owns its
 * objects through Adopt and Release, while the hierarchy is raw Transform pointers in a parent's
 * children_ or the scene's roots_, so a move has to keep both in step. Active state runs down the
 * tree through UpdateHierarchyActive, which hands components to ActivateComponent for Awake and
 * Engine::Enable; trees built while Engine::loading is set get those calls from ActivateLoaded.
 * Destroy queues an id with the Engine, and DestroyNow does the actual teardown. Searches leave
 * out objects marked as destroying and everything below them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {
// Incremented before use, so the first object gets 1. Tag searches order their matches by it.
uint64_t gSequence = 0;
}

// A child joins its parent's scene, which need not be the active one.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject->scene_ : SceneManager::GetActiveScene();
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->name = std::move(name);
    go->scene_ = scene;
    go->sequence_ = ++gSequence;
    auto t = std::make_unique<Transform>();
    go->transform = t.get();
    t->gameObject = go;
    t->transform = t.get();
    // The Transform bypasses AddComponent and counts as awoken from the start, so it gets no Awake
    // call.
    t->awoken_ = true;
    go->components_.push_back(std::move(t));
    scene->Adopt(std::move(owned));
    if (parent) {
        parent->children_.push_back(go->transform);
        go->transform->parent_ = parent;
        // No callbacks are due yet, as the Transform is the sole component. Below an inactive
        // parent the object starts inactive, and components added later wait for activation.
        go->activeInHierarchy_ = parent->gameObject->activeInHierarchy_;
    } else {
        scene->roots_.push_back(go->transform);
    }
    return go;
}

// Leaves the tag index first, so the scene keeps no pointer to a freed object.
GameObject::~GameObject() {
    if (scene_) scene_->UnindexTag(this);
}

void GameObject::SetTag(std::string t) {
    if (t == tag_) return;
    // Unindexed while tag_ still holds the old value and indexed after the change: the scene keeps
    // a list per tag and is handed just the object.
    if (scene_) scene_->UnindexTag(this);
    tag_ = std::move(t);
    if (scene_) scene_->IndexTag(this);
}

// Marking an object does not mark its children, so the whole parent chain has to be checked.
bool GameObject::Alive() const {
    for (const Transform* t = transform; t; t = t->parent_)
        if (t->gameObject->destroying_) return false;
    return true;
}

std::string GameObject::path() const {
    std::string p = name;
    for (Transform* t = transform->parent(); t; t = t->parent()) p = t->gameObject->name + "/" + p;
    return p;
}

// Owner, transform and tick flags are set before activation because Awake may run inside this call
// and use them. On an inactive object, or during loading, Awake waits for UpdateHierarchyActive or
// ActivateLoaded.
Component* GameObject::AddComponent(std::unique_ptr<Component> c, uint8_t tickFlags) {
    Component* raw = c.get();
    raw->gameObject = this;
    raw->transform = transform;
    raw->tickFlags_ = tickFlags;
    components_.push_back(std::move(c));
    if (!Engine::loading && activeInHierarchy_ && !destroying_) ActivateComponent(raw);
    return raw;
}

void GameObject::ActivateComponent(Component* c) {
    if (!c->awoken_) {
        // Set before the call, so an Awake that switches its object off and on again does not run
        // a second time.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c->enabled_ && activeInHierarchy_ && !c->destroying_) Engine::Enable(c);
}

// Below an inactive parent this changes activeSelf_ alone: the walk finds the hierarchy state
// still false and stops, and the new value counts once the parent is activated.
void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    Transform* p = transform->parent();
    UpdateHierarchyActive(p ? p->gameObject->activeInHierarchy_ : true);
}

// Recursion ends where the state does not change. If a parent turns on but a child has activeSelf_
// false, the child stays off and its subtree is not visited.
void GameObject::UpdateHierarchyActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Built while this object is still inactive in the hierarchy, so the new children are activated
    // by the walk below, depth first after this object's own components.
    if (now && !Engine::loading) BuildPendingContent();
    activeInHierarchy_ = now;
    if (!Engine::loading) {
        if (now) {
            // Copy: Awake/OnEnable may add components.
            std::vector<Component*> list;
            for (auto& c : components_) list.push_back(c.get());
            for (Component* c : list)
                if (c != transform) ActivateComponent(c);
        } else {
            // awoken_ stays set, so a later activation goes to Engine::Enable without a second
            // Awake. Routines are stopped here and not restarted by the walk.
            for (auto& c : components_) {
                if (c.get() == transform) continue;
                Engine::Disable(c.get());
                Routines::StopAll(c->id());
            }
        }
    }
    // Children copy: callbacks may reparent.
    auto kids = transform->children_;
    // Passes the member, not the local now, because a callback may have changed it. If an Awake
    // switched this object off, the children are visited with false and stay inactive.
    for (Transform* child : kids) child->gameObject->UpdateHierarchyActive(activeInHierarchy_);
}

void GameObject::BuildPendingContent() {
    if (!pendingContent_) return;
    // Cleared before the builder runs, so a builder that toggles the object cannot start a second
    // build.
    pendingContent_ = false;
    if (contentBuilder) contentBuilder(this);
}

// The active flags were already settled during loading, so this makes just the outstanding calls.
// Inactive subtrees are skipped and get Awake when they are first activated.
void GameObject::ActivateLoaded() {
    if (!activeInHierarchy_) return;
    // Active from the start: built now, its children then activated by the walk below.
    BuildPendingContent();
    std::vector<Component*> list;
    for (auto& c : components_) list.push_back(c.get());
    for (Component* c : list)
        if (c != transform && !c->destroying_) ActivateComponent(c);
    auto kids = transform->children_;
    for (Transform* child : kids) child->gameObject->ActivateLoaded();
}

std::deque<Transform*>& GameObject::SceneRoots() { return scene_->roots_; }

// Moves ownership object by object and leaves the roots_ lists to the caller. Children are visited
// even if this object is already in the target scene.
void GameObject::MoveTreeToScene(Scene* target) {
    if (scene_ != target) {
        auto owned = scene_->Release(this);
        scene_ = target;
        if (owned) target->Adopt(std::move(owned));
    }
    for (Transform* c : transform->children()) c->gameObject->MoveTreeToScene(target);
}

void GameObject::Reparent(Transform* newParent, bool worldPositionStays) {
    // The world pose is read before the links change, since it depends on the old parents.
    Vector3 wp = transform->position();
    Quaternion wr = transform->rotation();
    Vector3 ws = transform->lossyScale();
    Transform* old = transform->parent_;
    // Unlinking comes before MoveTreeToScene, while scene_ still names the scene whose roots_ may
    // hold this transform. With no new parent the object becomes a root of its current scene.
    if (old)
        Scene::Unlink(old->children_, transform);
    else
        Scene::Unlink(scene_->roots_, transform);
    transform->parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(transform);
        if (newParent->gameObject->scene_ != scene_) MoveTreeToScene(newParent->gameObject->scene_);
    } else {
        scene_->roots_.push_back(transform);
    }
    if (worldPositionStays) {
        transform->SetPosition(wp);
        transform->SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // Divides out the parent's scale per axis: a world scale of 6 under a parent scale of 2
        // gives 3. An axis where the parent's scale is near zero keeps the world value instead of
        // dividing by it.
        auto div = [](float a, float b) { return std::fabs(b) < Mathf::Epsilon ? a : a / b; };
        transform->localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    UpdateHierarchyActive(newParent ? newParent->gameObject->activeInHierarchy_ : true);
}

// A component that was not awoken gets no OnDestroy. The erase frees the component, so c must not
// be used after it.
void GameObject::RemoveComponentNow(Component* c) {
    if (c->awoken_) {
        Engine::Disable(c);
        c->OnDestroy();
    }
    Routines::StopAll(c->id());
    std::erase_if(components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void GameObject::DestroyNow() {
    // Already going: a callback of its own teardown asked again.
    if (tearingDown_) return;
    destroying_ = true;
    // Disable the whole subtree first, then OnDestroy, then free. Walked by handle: OnDestroy may
    // destroy other parts of the subtree, or add components.
    std::vector<ObjectId> subtree;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        g->tearingDown_ = true;
        subtree.push_back(g->id());
        // Pushed in reverse so that the stack pops children in order. With children A and B,
        // subtree becomes this, A, A's descendants, B, and parents always precede their children.
        for (auto it = g->transform->children_.rbegin(); it != g->transform->children_.rend(); ++it)
            stack.push_back((*it)->gameObject);
    }
    // Ids are resolved afresh on each pass because a callback may have freed an object. Components
    // are reached by index because OnDestroy may grow the vector, which would invalidate
    // iterators.
    auto each = [&](auto&& f) {
        for (ObjectId id : subtree)
            if (auto* g = static_cast<GameObject*>(Object::Resolve(id)))
                for (size_t i = 0; i < g->components_.size(); ++i) f(g, g->components_[i].get());
    };
    each([](GameObject*, Component* c) {
        Engine::Disable(c);
        Routines::StopAll(c->id());
    });
    each([](GameObject* g, Component* c) {
        if (c->awoken_ && c != g->transform) c->OnDestroy();
    });
    // Read after the callbacks, which may have reparented this object. The top of the subtree
    // alone is unlinked, as the links below it go away with their objects.
    Transform* parent = transform->parent_;
    if (parent)
        Scene::Unlink(parent->children_, transform);
    else
        Scene::Unlink(scene_->roots_, transform);
    // Free children before parents, this object last.
    for (auto rit = subtree.rbegin(); rit != subtree.rend(); ++rit)
        if (auto* g = static_cast<GameObject*>(Object::Resolve(*rit))) g->scene_->Release(g);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // Splits at the first slash: "a/b/c" looks for root "a", then "b/c" below it. Several
        // roots may share the name, so a failed lookup goes on to the next one.
        std::string_view rootName = nameOrPath.substr(0, nameOrPath.find('/'));
        std::string_view rest = nameOrPath.substr(nameOrPath.find('/') + 1);
        for (GameObject* go : AllGameObjects())
            if (!go->transform->parent() && go->name == rootName)
                if (Transform* t = go->transform->Find(rest); t && t->gameObject->activeInHierarchy())
                    return t->gameObject;
        return nullptr;
    }
    for (GameObject* go : AllGameObjects())
        if (go->activeInHierarchy_ && go->name == nameOrPath) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        const auto* list = s->Tagged(tag);
        if (!list) continue;
        GameObject* first = nullptr;
        // The list is not taken to be in creation order, so the lowest sequence_ is searched for.
        // Alive walks up the parents and is therefore tested last.
        for (GameObject* go : *list)
            if (go->activeInHierarchy_ && (!first || go->sequence_ < first->sequence_) && go->Alive()) first = go;
        if (first) return first;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        const auto* list = s->Tagged(tag);
        if (!list) continue;
        size_t from = out.size();
        for (GameObject* go : *list)
            if (go->activeInHierarchy_ && go->Alive()) out.push_back(go);
        // Sorts just this scene's part. Sequences 9 and 5 in the active scene and 2 in the
        // persistent one come out as 5, 9, 2.
        std::sort(out.begin() + static_cast<long>(from), out.end(),
                  [](const GameObject* a, const GameObject* b) { return a->sequence_ < b->sequence_; });
    }
    return out;
}

// An object being destroyed hides its whole subtree, including children that are not marked
// themselves.
static void CollectDepthFirst(Transform* t, std::vector<GameObject*>& out) {
    if (t->gameObject->isDestroying()) return;
    out.push_back(t->gameObject);
    for (Transform* c : t->children()) CollectDepthFirst(c, out);
}

std::vector<GameObject*> AllGameObjects() {
    std::vector<GameObject*> out;
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()})
        if (s)
            for (Transform* r : s->roots()) CollectDepthFirst(r, out);
    return out;
}

void Destroy(GameObject* obj, float delay) {
    // Queued by id, not by pointer, since the object may be gone before the delay ends.
    if (obj) Engine::QueueDestroy(obj->id(), delay);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    // True just for the object's own Transform, which the rest of the object uses without a null
    // check.
    if (component == component->transform) {
        Debug::LogWarning("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    Engine::QueueDestroy(component->id(), delay);
}

// Skips the queue: the object is freed on return, unless its teardown was already running.
void DestroyImmediate(GameObject* obj) {
    if (obj) obj->DestroyNow();
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform->root();
    GameObject* r = root->gameObject;
    Scene* target = SceneManager::PersistentScene();
    // Below a root that already lives across scenes (a group of long-lived objects) there is nothing to do.
    if (r->scene() == target) return;
    if (root != obj->transform) Debug::LogWarning("DontDestroyOnLoad only works for root objects; moving its root");
    // Unlinked before the move, because SceneRoots returns the list of the scene the root belongs
    // to at that moment. The whole tree below the root moves, even if obj is a child.
    Scene::Unlink(r->SceneRoots(), root);
    r->MoveTreeToScene(target);
    target->roots_.push_back(root);
}
