#pragma once
// A named object in a scene: tag, layer, active flag, a Transform and components.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Scene;

class GameObject : public Object {
public:
    // Creates an active object under the parent, or at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    int layer = 0;
    Transform* transform = nullptr;

    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    const std::string& tag() const { return tag_; }
    // Tags are indexed by the scene, so they change only through here.
    void SetTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    bool isDestroying() const { return destroying_; }
    // "root/child/grandchild"
    std::string path() const;

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AddComponent(std::move(c), TickFlagsOf<T>());
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c, uint8_t tickFlags);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform->children())
            if (T* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = transform; t; t = t->parent())
            if (includeInactive || t->gameObject->activeInHierarchy_)
                if (T* c = t->gameObject->GetComponent<T>()) return c;
        return nullptr;
    }

    // The first active object with this name, or a path "root/child" from a root.
    static GameObject* Find(std::string_view nameOrPath);
    // Active objects with the tag, in the order they were created (a loaded scene's file order), the
    // active scene's before the persistent one's. From the scenes' tag index: the cost follows the
    // matches, not the size of the scene.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Runs Awake / OnEnable of a hierarchy built while Engine::loading was set, depth first in file
    // order (what a scene load does; loaders and test fixtures that build by hand call it).
    void ActivateLoaded();

    // Content built only when the object is first active in the hierarchy (a level the scene holds
    // but may never play): the builder runs before the object's own Awake / OnEnable, and what it
    // makes is activated with the object, as if it had been there all along.
    using ContentBuilder = void (*)(GameObject* go);
    static inline ContentBuilder contentBuilder = nullptr;
    void DeferContent() { pendingContent_ = true; }
    bool hasPendingContent() const { return pendingContent_; }

private:
    // Engine internals: structural changes the engine applies at the right point of the frame.
    void Reparent(Transform* newParent, bool worldPositionStays);
    std::deque<Transform*>& SceneRoots();
    void MoveTreeToScene(Scene* target);
    void MarkDestroying() { destroying_ = true; }
    void DestroyNow();
    void RemoveComponentNow(Component* c);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (Transform* child : transform->children()) child->gameObject->CollectInChildren(out, includeInactive);
    }
    void UpdateHierarchyActive(bool parentActive);
    void ActivateComponent(Component* c);

    // Not destroying, and neither is any parent.
    bool Alive() const;

    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    size_t sceneSlot_ = 0;   // index in scene_->objects_
    size_t tagSlot_ = 0;     // index in the scene's list of objects with this tag
    uint64_t sequence_ = 0;  // creation order
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool tearingDown_ = false;  // inside DestroyNow
    bool pendingContent_ = false;
    void BuildPendingContent();
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend void DestroyImmediate(GameObject* obj);
    friend void DontDestroyOnLoad(GameObject* obj);
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}

// Object-wide operations, as game code calls them.
void Destroy(GameObject* obj, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DestroyImmediate(GameObject* obj);
void DontDestroyOnLoad(GameObject* obj);
// A deep copy through the scene serializer (field values and references inside the copy).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Every object of the loaded scenes in hierarchy order (active scene first, then the persistent one).
std::vector<GameObject*> AllGameObjects();

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllGameObjects())
        if (includeInactive || go->activeInHierarchy())
            if (T* c = go->GetComponent<T>())
                if (includeInactive || c->enabled()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllGameObjects())
        if (includeInactive || go->activeInHierarchy())
            for (T* c : go->GetComponents<T>())
                if (includeInactive || c->enabled()) out.push_back(c);
    return out;
}
