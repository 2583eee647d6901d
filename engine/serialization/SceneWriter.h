#pragma once
// Objects written back as JSON through the registry: scene-format entries (for copies) and the
// flat dump of a running scene (every object with the current value of each registered field).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class GameObject;
class Object;

class SceneWriter {
public:
    // The object and its subtree as a scene-format entry. With handles, objects and components carry
    // "@id" and references are handles, so a copy can point its internal references at itself.
    static nlohmann::json ObjectEntry(GameObject* go, bool handles);
    // [{path, active, activeSelf, tag, layer, position, rotation, components: [{type, enabled, fields}]}]
    static nlohmann::json Dump(const std::vector<GameObject*>& objects);
    // "#path/to/object" or "#path/to/object:Type".
    static std::string RefText(Object* target);
    static std::string HandleText(Object* target);
};
