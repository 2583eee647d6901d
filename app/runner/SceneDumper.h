#pragma once
// --dump-scene and --dump-prefs: the running scene (every object, world placement, each component's
// registered fields) and the preference store (key -> value) as JSON files.
#include <nlohmann/json_fwd.hpp>
#include <string>

class SceneDumper {
public:
    static bool WriteScene(const std::string& path, std::string& error);
    static bool WritePrefs(const std::string& path, std::string& error);
    // The store as saved: {"LEVEL": 3, "sounds": 1.0, "Mode": "free"}.
    static nlohmann::json Prefs();
};
