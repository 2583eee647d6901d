// The engine core declares Instantiate; copies go through the scene format, so a copy holds exactly
// what a file could say, and references inside the copied subtree point into the copy.
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/LoadError.h"
#include "engine/serialization/SceneBuilder.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/serialization/SceneWriter.h"

namespace {
GameObject* Copy(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    nlohmann::json entry = SceneWriter::ObjectEntry(original, true);
    entry["name"] = original->name + "(Clone)";
    SceneBuilder b(&SceneLoader::ReadAssetFile);
    b.handles = true;
    bool was = Engine::loading;
    Engine::loading = true;
    GameObject* go = nullptr;
    try {
        go = b.BuildObject(entry, "copy of " + original->path(), parent);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Instantiate failed: ") + e.what());
        for (GameObject* r : b.createdRoots()) DestroyImmediate(r);
    }
    Engine::loading = was;
    return go;
}

void Start(GameObject* go) {
    if (go && !Engine::loading) go->ActivateLoaded();
}
}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent) {
    GameObject* go = Copy(original, parent);
    // Without a parent the copy keeps the original's place in the world.
    if (go && !parent) {
        go->transform->SetPosition(original->transform->position());
        go->transform->SetRotation(original->transform->rotation());
    }
    Start(go);
    return go;
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = Copy(original, parent);
    if (go) {
        go->transform->SetPosition(position);
        go->transform->SetRotation(rotation);
    }
    Start(go);
    return go;
}
