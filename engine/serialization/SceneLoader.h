#pragma once
// Scene files (assets/scenes/*.json) and prefabs (assets/prefabs/*.json) into objects. The format:
//
//   {"objects": [
//     {"name": "hud", "tag": "Untagged", "layer": 5, "active": true,
//      "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//      "components": [{"type": "Button", "enabled": true,
//                      "fields": {"onClick": [{"target": "#train:TrainManager", "method": "Go"}]}}],
//      "children": [...]},
//     {"prefab": "Signal", "name": "signal_2", "transform": {"position": [0, 0, 500]},
//      "overrides": [{"object": "lamps/red", "active": false,
//                     "components": [{"type": "ShapeRenderer", "fields": {"color": "#FF0000"}}]}]}]}
//
// {"level": "01"} includes a level file (assets/levels/01.json, see LevelFormat.md) the same way;
// {"level": "01", "name": "Level1", "deferred": true} reads and builds it only when that object is
// first active.
// References ("#a/b", "#a/b:Type") name objects by path: in a scene from its roots, in a prefab from
// the prefab's own root ("#" alone is that root, "#/x" a path from the scene's roots). They are
// resolved once every object exists. A load either builds everything or reports one error naming
// the file, the JSON path and what was expected.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

struct SceneInfo;
class GameObject;
class Transform;

class SceneLoader {
public:
    // Makes this SceneManager's loader and reads <assetRoot>/scenes/build.json when it exists
    // ({"scenes": ["Menu", "Demo"]}); false with error when that file is broken.
    static bool Install(const std::string& assetRoot, std::string* error = nullptr);
    static const std::string& assetRoot();
    // Scenes by name, each <assetRoot>/scenes/<name>.json.
    static void SetBuildList(const std::vector<std::string>& sceneNames);
    // The build index of a scene, adding <assetRoot>/scenes/<name>.json (or a text set below) when it is
    // not in the list yet; -1 when there is no such scene.
    static int EnsureInBuildList(const std::string& name);

    // Text served in place of a file below the asset root ("scenes/Test.json", "prefabs/Lamp.json").
    static void SetFileText(const std::string& relPath, std::string text);
    static void ClearFileTexts();
    static bool ReadAssetFile(const std::string& relPath, std::string& text, std::string& displayName);

    // The loader SceneManager calls: fills the active scene from the scene's file.
    static bool Load(const SceneInfo& scene, std::string& error);
    // Fills the active scene from JSON text. On failure the caller removes what was built (SceneManager
    // does so for its loads).
    static bool LoadText(const std::string& text, const std::string& fileName, std::string& error);
    // A prefab under parent (or at the active scene's root), started as if created by code.
    // Null on failure, with the error logged and nothing left behind.
    static GameObject* SpawnPrefab(const std::string& name, Transform* parent = nullptr, std::string* error = nullptr);
    // A level (assets/levels/<name>.json) under parent, likewise.
    static GameObject* SpawnLevel(const std::string& name, Transform* parent = nullptr, std::string* error = nullptr);
    // The same for one object entry given as text.
    static GameObject* SpawnText(const std::string& text, const std::string& fileName, Transform* parent = nullptr,
                                 std::string* error = nullptr);

    // Scene-level keys besides "objects" ("render", ...). The handler throws LoadError for a bad value;
    // it is called with apply = false while loading and with apply = true once the load succeeded.
    using Section = std::function<void(const nlohmann::json& value, const std::string& file, const std::string& pointer,
                                       bool apply)>;
    static void AddSection(const std::string& key, Section section);
};
