#pragma once
// A loaded scene owns its objects; roots keep the file's order.
#include <memory>
#include <string>
#include <vector>

class GameObject;
class Transform;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    bool persistent = false;  // the scene of DontDestroyOnLoad objects

    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Engine internals.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    // Destroys every object, calling OnDisable / OnDestroy (none when callbacks is false).
    void Clear(bool callbacks);
};
