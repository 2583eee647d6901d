#pragma once
// A loaded scene owns its objects; roots keep the file's order. It keeps an index of its objects by
// tag, so finding by tag costs what it finds.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class GameObject;
class Transform;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    bool persistent = false;  // the scene of DontDestroyOnLoad objects

    std::vector<GameObject*> GetRootGameObjects() const;
    const std::deque<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Engine internals.
    // Objects with this tag in no particular order (any state), or null when there are none.
    const std::vector<GameObject*>* Tagged(std::string_view tag) const;
    void Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject* go);
    void IndexTag(GameObject* go);
    void UnindexTag(GameObject* go);
    // Removes t from a list of siblings; constant time at either end, where unloads and
    // destruction in order take them from.
    static void Unlink(std::deque<Transform*>& list, Transform* t);
    static void Unlink(std::vector<Transform*>& list, Transform* t);
    // Destroys every object, calling OnDisable / OnDestroy (none when callbacks is false).
    void Clear(bool callbacks);

private:
    // They keep the roots in order as objects are made, moved, parented and kept across scenes.
    friend class GameObject;
    friend void DontDestroyOnLoad(GameObject* obj);
    // Destroyed after objects_, whose destructors take themselves out of it.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::deque<Transform*> roots_;
};
