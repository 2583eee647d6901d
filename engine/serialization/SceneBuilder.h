#pragma once
// Builds objects from scene-format JSON in two passes: first every object, component and plain field
// (prefabs and levels expanded and their overrides merged beforehand; levels by LevelExpander), then
// references and event bindings once everything exists (LinkResolver). Any problem throws LoadError
// naming the file and JSON path; the caller undoes what was created.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/PendingLinks.h"
#include "engine/serialization/SceneNodes.h"

class GameObject;
class Transform;
struct ComponentType;

class SceneBuilder {
public:
    // Reads a file relative to the asset root ("prefabs/Train.json"); false when missing. displayName
    // is how messages name the file.
    using FileReader = std::function<bool(const std::string& relPath, std::string& text, std::string& displayName)>;

    explicit SceneBuilder(FileReader reader);
    ~SceneBuilder();

    // Parses text; malformed JSON throws LoadError naming the file and position.
    const nlohmann::json& Parse(const std::string& file, const std::string& text);
    // {"objects": [...]}: roots go to the active scene.
    void BuildScene(const nlohmann::json& doc, const std::string& file);
    // One object entry (may name a prefab) under parent. Internal references are relative to it.
    GameObject* BuildObject(const nlohmann::json& entry, const std::string& file, Transform* parent);

    // The content of a deferred level entry (built so far as an empty object, `into`), with the
    // links that waited for it; into's own keys are not touched.
    void BuildContent(const nlohmann::json& entry, const std::string& file, GameObject* into, PendingLinks waiting);

    // Copies: accept "@id" keys and "#@index.generation" references, mapping originals to copies.
    bool handles = false;
    // Where links into content not built yet wait; without it they are dangling.
    DeferredLinks deferredLinks;
    // Objects made for deferred level entries, with what builds their content later (an entry
    // {"level": ..., "overrides": ..., "children": ...}). Marked with DeferContent once built.
    std::vector<std::pair<GameObject*, nlohmann::json>> deferred;
    // Roots created so far, for undoing a failed build.
    const std::vector<GameObject*>& createdRoots() const { return roots_; }
    // Scene-level keys besides "objects" that the caller handles (render settings, ...); their values
    // are collected here and applied by the caller only once the build succeeded.
    std::vector<std::string> sectionNames;
    std::map<std::string, const nlohmann::json*> sections;

private:
    friend class LevelExpander;  // expands level entries with the builder's own helpers
    using Doc = scene_nodes::Doc;
    using Src = scene_nodes::Src;
    using CompNode = scene_nodes::CompNode;
    using ObjNode = scene_nodes::ObjNode;

    const Doc& AddDoc(const std::string& file, const std::string& text);
    const Doc& DocOf(const nlohmann::json& root, const std::string& file);
    std::unique_ptr<ObjNode> Expand(const Src& at, int depth, bool zone = false);
    std::unique_ptr<ObjNode> ExpandPrefab(const Src& nameSrc, int depth);
    std::unique_ptr<ObjNode> ExpandLevel(const Src& nameSrc, int depth);
    // The prefab or level file a name refers to, read and parsed; kind is "prefab" or "level".
    const Doc& ReadIncluded(const Src& nameSrc, const char* kind, const std::string& stackKey);
    void ApplyObjectKeys(ObjNode& node, const Src& at, bool instance, int depth, bool zone);
    // A value made by the loader (a level's control point), reported at the place it came from.
    Src Synth(nlohmann::json value, const Src& origin);
    void ApplyTransform(ObjNode& node, const Src& at);
    void ApplyOverride(ObjNode& root, const Src& at);
    ObjNode& OverrideTarget(ObjNode& root, const Src& at);
    CompNode ReadComponent(const Src& at);
    // "components": [...], each entry read and appended to out.
    void ReadComponents(const Src& at, std::vector<CompNode>& out);
    void Build(ObjNode& node, Transform* parent);
    void Resolve();
    // Every loading error of the first pass: the file and JSON path of `at`, and what was wrong.
    [[noreturn]] void Fail(const Src& at, const std::string& message) const;

    FileReader reader_;
    std::deque<Doc> docs_;
    std::deque<nlohmann::json> synth_;
    std::vector<ObjNode*> scopes_;  // scope 0: the scene's roots
    std::vector<std::string> prefabStack_;
    PendingLinks links_;
    std::vector<GameObject*> roots_;
    std::map<std::string, Object*> remap_;  // "@id" of an original -> its copy
    // Each prefab or level file is read and parsed once per build, however many objects include it.
    std::map<std::string, const Doc*> included_;
};
