#include "engine/serialization/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/LoadError.h"
#include "engine/serialization/SceneBuilder.h"

using nlohmann::json;

namespace {
std::string gAssetRoot = "assets";
std::map<std::string, std::string> gTexts;
std::map<std::string, SceneLoader::Section> gSections;

bool ReadFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

SceneBuilder MakeBuilder() {
    SceneBuilder b(&SceneLoader::ReadAssetFile);
    for (const auto& [key, section] : gSections) b.sectionNames.push_back(key);
    return b;
}

void Undo(SceneBuilder& b) {
    bool was = Engine::loading;
    Engine::loading = true;
    for (GameObject* go : b.createdRoots()) DestroyImmediate(go);
    Engine::loading = was;
}

GameObject* Spawn(const std::function<GameObject*(SceneBuilder&)>& build, std::string* error) {
    SceneBuilder b = MakeBuilder();
    bool was = Engine::loading;
    Engine::loading = true;
    GameObject* go = nullptr;
    std::string message;
    try {
        go = build(b);
    } catch (const LoadError& e) {
        message = e.what();
    } catch (const std::exception& e) {
        message = std::string("unexpected error: ") + e.what();
    }
    Engine::loading = was;
    if (!go) {
        // Roots built before the failure are undone; the partly built one too.
        Undo(b);
        if (error) *error = message;
        Debug::LogError(message);
        return nullptr;
    }
    if (!was) go->ActivateLoaded();
    return go;
}
}  // namespace

bool SceneLoader::Install(const std::string& assetRoot, std::string* error) {
    gAssetRoot = assetRoot;
    SceneManager::SetLoader(&SceneLoader::Load);
    std::string text, display;
    if (!ReadAssetFile("scenes/build.json", text, display)) return true;
    try {
        json doc = json::parse(text, nullptr, true, true);
        const json* list = doc.is_object() && doc.contains("scenes") ? &doc["scenes"] : nullptr;
        if (!list || !list->is_array()) throw LoadError(display, "/scenes", "expected an array of scene names");
        std::vector<std::string> names;
        for (size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].is_string())
                throw LoadError(display, "/scenes/" + std::to_string(i), "expected a scene name");
            names.push_back((*list)[i].get<std::string>());
        }
        SetBuildList(names);
    } catch (const std::exception& e) {
        std::string message = e.what();
        if (dynamic_cast<const json::exception*>(&e)) message = display + ": malformed JSON: " + message;
        Debug::LogError(message);
        if (error) *error = message;
        return false;
    }
    return true;
}

const std::string& SceneLoader::assetRoot() { return gAssetRoot; }

void SceneLoader::SetBuildList(const std::vector<std::string>& sceneNames) {
    std::vector<SceneInfo> list;
    for (const auto& n : sceneNames) list.push_back({n, "scenes/" + n + ".json"});
    SceneManager::SetBuildList(std::move(list));
}

int SceneLoader::EnsureInBuildList(const std::string& name) {
    int i = SceneManager::BuildIndexOf(name);
    if (i >= 0) return i;
    std::string rel = "scenes/" + name + ".json", text, display;
    if (name.empty() || name.find("..") != std::string::npos || !ReadAssetFile(rel, text, display)) return -1;
    auto list = SceneManager::BuildList();
    list.push_back({name, rel});
    SceneManager::SetBuildList(list);
    return static_cast<int>(list.size()) - 1;
}

void SceneLoader::SetFileText(const std::string& relPath, std::string text) { gTexts[relPath] = std::move(text); }

void SceneLoader::ClearFileTexts() { gTexts.clear(); }

bool SceneLoader::ReadAssetFile(const std::string& relPath, std::string& text, std::string& displayName) {
    if (auto it = gTexts.find(relPath); it != gTexts.end()) {
        text = it->second;
        displayName = relPath;
        return true;
    }
    displayName = relPath.starts_with('/') ? relPath : gAssetRoot + "/" + relPath;
    return ReadFile(displayName, text);
}

bool SceneLoader::Load(const SceneInfo& scene, std::string& error) {
    std::string text, display;
    if (!ReadAssetFile(scene.path, text, display)) {
        error = display + ": cannot read the scene file";
        return false;
    }
    return LoadText(text, display, error);
}

bool SceneLoader::LoadText(const std::string& text, const std::string& fileName, std::string& error) {
    SceneBuilder b = MakeBuilder();
    try {
        const json& doc = b.Parse(fileName, text);
        b.BuildScene(doc, fileName);
        for (const auto& [key, value] : b.sections) gSections[key](*value, fileName, "/" + key, false);
        for (const auto& [key, value] : b.sections) gSections[key](*value, fileName, "/" + key, true);
        return true;
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = fileName + ": unexpected error: " + e.what();
    }
    return false;
}

GameObject* SceneLoader::SpawnPrefab(const std::string& name, Transform* parent, std::string* error) {
    json entry = {{"prefab", name}};
    return Spawn([&](SceneBuilder& b) { return b.BuildObject(entry, "prefab " + name, parent); }, error);
}

GameObject* SceneLoader::SpawnLevel(const std::string& name, Transform* parent, std::string* error) {
    json entry = {{"level", name}};
    return Spawn([&](SceneBuilder& b) { return b.BuildObject(entry, "level " + name, parent); }, error);
}

GameObject* SceneLoader::SpawnText(const std::string& text, const std::string& fileName, Transform* parent,
                                   std::string* error) {
    return Spawn(
        [&](SceneBuilder& b) {
            const json& entry = b.Parse(fileName, text);
            return b.BuildObject(entry, fileName, parent);
        },
        error);
}

void SceneLoader::AddSection(const std::string& key, Section section) { gSections[key] = std::move(section); }
