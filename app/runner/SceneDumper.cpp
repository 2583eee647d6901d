#include "app/runner/SceneDumper.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/SceneWriter.h"

bool SceneDumper::WriteScene(const std::string& path, std::string& error) {
    nlohmann::json doc = {{"scene", SceneManager::ActiveSceneName()}, {"objects", SceneWriter::Dump(AllGameObjects())}};
    return JsonFile::Write(path, doc, error);
}

nlohmann::json SceneDumper::Prefs() {
    nlohmann::json out = nlohmann::json::object();
    // The store has no listing of its own; what it saved is the truth that outlives the run.
    PlayerPrefs::Save();
    std::string file = PlayerPrefs::FilePath();
    if (file.empty()) return out;
    PrefsFile::LoadResult r = PrefsFile::Load(file);
    // Not a structured binding: Clang 14 cannot capture one in the lambda.
    for (const auto& entry : r.values) std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return out;
}

bool SceneDumper::WritePrefs(const std::string& path, std::string& error) {
    return JsonFile::Write(path, Prefs(), error);
}
