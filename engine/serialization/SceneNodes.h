#pragma once
// The first loading pass's picture of a file: which JSON value sets each part of each object, with
// prefabs and levels already expanded and their overrides merged. Internal to engine/serialization.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class GameObject;
struct ComponentType;

namespace scene_nodes {

struct Doc {
    std::string file;
    nlohmann::json root;
};

// A value and where it came from, for error messages and for resolving references relative to
// the prefab or level (scope) that holds it.
struct Src {
    const nlohmann::json* value = nullptr;
    const Doc* doc = nullptr;
    std::string pointer;
    int scope = 0;
};

struct CompNode {
    const ComponentType* type = nullptr;
    Src src;
    std::optional<Src> enabled;
    std::map<std::string, Src> fields;
    std::string handle;
};

struct ObjNode {
    Src src;
    std::optional<Src> name, tag, layer, active, position, rotation, scale;
    std::vector<CompNode> comps;
    std::vector<std::unique_ptr<ObjNode>> children;
    std::string handle;
    GameObject* go = nullptr;
    // A level entry built only when its object is first active: the entry, kept for then.
    const nlohmann::json* deferredEntry = nullptr;
};

}  // namespace scene_nodes
