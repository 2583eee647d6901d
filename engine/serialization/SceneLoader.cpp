/*
 * Turns scene, prefab and level JSON into live objects: SceneBuilder does the building, while the
 * code here decides where the text comes from, how a failure is handled and when deferred content
 * is built. Install hooks Load and Prepare into SceneManager. A file's text is looked up in
 * gTexts, then gPrefetched, then on disk. After a successful build KeepDeferred stores the
 * deferred entries in gDeferred, where BuildDeferred finds them once their object is about to
 * become active. These maps have no locks, so the read-ahead worker gets copies and its results
 * are merged on the polling side.
 */
#include "engine/serialization/SceneLoader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ModelLibrary.h"
#include "engine/serialization/LoadError.h"
#include "engine/serialization/SceneBuilder.h"

using nlohmann::json;

namespace {
std::string gAssetRoot = "assets";
std::map<std::string, std::string> gTexts;
std::map<std::string, SceneLoader::Section> gSections;

// Directories and missing paths fail the regular-file test, and the error_code overload keeps that
// test from throwing. On failure text is left as it was.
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

// The files of a scene read ahead on a worker thread for an asynchronous load: the scene and every
// prefab and level it names, found by walking each file as it arrives. The texts are handed to
// the main thread when the worker is done and used once by the load that follows.
std::map<std::string, std::string> gPrefetched;

// known starts at 1 for the scene file itself. The counters are atomic because they are polled
// while the worker runs; texts is not, so the polling side may touch it only after the future is
// ready.
struct Prefetch {
    std::atomic<int> known{1}, read{0};
    std::map<std::string, std::string> texts;
};

// Matches the keys at any depth, so overrides and children are covered too. A name that turns out
// to have no file does no harm here: ReadAhead counts it as read and stores nothing.
void Names(const json& v, std::vector<std::string>& out) {
    if (v.is_object()) {
        // A deferred level is read when it is first active, not with the scene.
        auto deferred = v.find("deferred");
        // The type is checked before get<bool>, which would throw on a value such as "yes".
        bool later = deferred != v.end() && deferred->is_boolean() && deferred->get<bool>();
        for (auto& [key, value] : v.items()) {
            if (key == "prefab" && value.is_string()) out.push_back("prefabs/" + value.get<std::string>() + ".json");
            if (key == "level" && value.is_string() && !later)
                out.push_back("levels/" + value.get<std::string>() + ".json");
            Names(value, out);
        }
    } else if (v.is_array()) {
        for (const json& x : v) Names(x, out);
    }
}

// Walks the files with a stack, and seen lets each path in only once, so prefabs that name each
// other still come to an end. A scene naming one prefab twice and one level raises known from 1 to
// 3, and read reaches 3 when the stack is empty.
void ReadAhead(Prefetch& p, const std::string& root, const std::map<std::string, std::string>& served,
               const std::string& scenePath) {
    std::vector<std::string> queue{scenePath};
    std::set<std::string> seen{scenePath};
    while (!queue.empty()) {
        std::string rel = queue.back();
        queue.pop_back();
        std::string text;
        // The comma expression copies the served text and yields true. A path starting with '/'
        // skips the root, the same rule ReadAssetFile follows.
        bool ok = served.contains(rel) ? (text = served.at(rel), true)
                                       : ReadFile(rel.starts_with('/') ? rel : root + "/" + rel, text);
        if (ok) {
            std::vector<std::string> more;
            // Parsing does not throw here. Broken JSON gives a discarded value, in which Names
            // finds nothing; the text is still kept, so the load itself meets the error and
            // reports it.
            Names(json::parse(text, nullptr, false, true), more);
            for (std::string& m : more)
                if (seen.insert(m).second) {
                    queue.push_back(m);
                    ++p.known;
                }
            // Served texts are walked for names but not stored, because ReadAssetFile looks in
            // gTexts before gPrefetched.
            if (!served.contains(rel)) p.texts.emplace(rel, std::move(text));
        }
        ++p.read;
    }
}

// Starts the worker at once and returns a function to poll for progress from 0 to 1. The state and
// the future sit behind shared_ptr because std::function needs a copyable callable and a future
// can only be moved. Dropping the last copy of the function waits for the worker, as futures from
// std::async do.
std::function<float()> Prepare(const SceneInfo& scene) {
    auto state = std::make_shared<Prefetch>();
    auto work = std::make_shared<std::future<void>>(std::async(
        std::launch::async,
        [state, root = gAssetRoot, served = gTexts, path = scene.path] { ReadAhead(*state, root, served, path); }));
    return [state, work]() -> float {
        // Runs with a fixed frame time wait for the files, so a load takes the same frames every time.
        if (work->valid() && SceneManager::waitForLoads) work->wait();
        if (work->valid() && work->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            // get() makes the future invalid, so the texts are handed over once and later polls go
            // straight to 1. It also rethrows anything the worker threw.
            work->get();
            for (auto& [rel, text] : state->texts) gPrefetched[rel] = std::move(text);
            state->texts.clear();
        }
        if (!work->valid()) return 1.0f;
        // Not done until the worker is, however many files it has found so far.
        return std::min(0.99f, static_cast<float>(state->read) / static_cast<float>(std::max(1, state->known.load())));
    };
}

// Deferred level entries whose objects exist but whose content is not built yet, with the links
// of the rest of the scene that wait for that content.
struct DeferredLevel {
    // An id instead of a pointer, so an entry whose object was destroyed can be recognised through
    // Resolve.
    ObjectId object;
    json entry;
    std::string file;
    PendingLinks waiting;
};
std::vector<DeferredLevel> gDeferred;

// Finds or creates the record for an object. Links can arrive before KeepDeferred supplies the
// entry, so a new record starts with a null one. The reference points into a vector and holds only
// until gDeferred next grows or shrinks.
DeferredLevel& DeferredOf(GameObject* go) {
    for (DeferredLevel& d : gDeferred)
        if (d.object == go->id()) return d;
    // Entries of objects gone (an unloaded scene, a failed load) go with the next one made.
    std::erase_if(gDeferred, [](const DeferredLevel& d) { return !Object::Resolve(d.object); });
    return gDeferred.emplace_back(DeferredLevel{go->id(), json(), "", {}});
}

PendingLinks* LinksInto(GameObject* go) { return go->hasPendingContent() ? &DeferredOf(go).waiting : nullptr; }

// Called only after a build that did not throw. The file name is kept for the messages of the
// later build.
void KeepDeferred(SceneBuilder& b, const std::string& file) {
    for (auto& [go, entry] : b.deferred) {
        DeferredLevel& d = DeferredOf(go);
        d.entry = std::move(entry);
        d.file = file;
    }
    b.deferred.clear();
}

void BuildDeferred(GameObject* go);

SceneBuilder MakeBuilder() {
    // Whatever loads through here may hold deferred content.
    GameObject::contentBuilder = &BuildDeferred;
    SceneBuilder b(&SceneLoader::ReadAssetFile);
    // The builder learns the section keys registered so far, so AddSection has to run before the
    // load that uses the key.
    for (const auto& [key, section] : gSections) b.sectionNames.push_back(key);
    b.deferredLinks = &LinksInto;
    return b;
}

// GameObject::contentBuilder: a deferred level's file read and built under its object, which is
// about to become active. A broken file leaves the object empty, with one error line.
void BuildDeferred(GameObject* go) {
    auto it =
        std::find_if(gDeferred.begin(), gDeferred.end(), [&](const DeferredLevel& d) { return d.object == go->id(); });
    // A null entry means that only links were collected for this object and there is nothing to
    // build yet.
    if (it == gDeferred.end() || it->entry.is_null()) return;
    // The record is taken out before building, because levels nested in this one may add to
    // gDeferred and invalidate the iterator. It also means the content is tried only once, even if
    // it fails.
    DeferredLevel d = std::move(*it);
    gDeferred.erase(it);
    SceneBuilder b = MakeBuilder();
    // The earlier value is put back at the end, since this can run inside another load.
    bool was = Engine::loading;
    Engine::loading = true;
    std::string message;
    try {
        b.BuildContent(d.entry, d.file, go, std::move(d.waiting));
        KeepDeferred(b, d.file);
    } catch (const LoadError& e) {
        message = e.what();
    } catch (const std::exception& e) {
        message = d.file + ": unexpected error: " + e.what();
    }
    if (!message.empty()) {
        // A separate copy of the list, so destroying the children cannot disturb the loop over
        // them.
        std::vector<Transform*> made = go->transform->children();
        for (Transform* t : made) DestroyImmediate(t->gameObject);
        Debug::LogError("\"" + go->path() + "\" stays empty: " + message);
    }
    Engine::loading = was;
}

void Undo(SceneBuilder& b) {
    bool was = Engine::loading;
    Engine::loading = true;
    for (GameObject* go : b.createdRoots()) DestroyImmediate(go);
    Engine::loading = was;
}

// Shared path of the Spawn functions: exceptions from build become a message, a null result and an
// undo. The message is logged and also stored in error when the caller passed one.
GameObject* Spawn(const std::function<GameObject*(SceneBuilder&)>& build, std::string* error) {
    SceneBuilder b = MakeBuilder();
    bool was = Engine::loading;
    Engine::loading = true;
    GameObject* go = nullptr;
    std::string message;
    try {
        go = build(b);
        KeepDeferred(b, "a spawned object");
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
    // Activates only when no load was already running. Inside an outer load the object is returned
    // without being activated here.
    if (!was) go->ActivateLoaded();
    return go;
}
}  // namespace

// The hooks are set before build.json is looked at, so they stay in place even when this returns
// false.
bool SceneLoader::Install(const std::string& assetRoot, std::string* error) {
    gAssetRoot = assetRoot;
    ModelLibrary::SetRoot(assetRoot + "/models");
    SceneManager::SetLoader(&SceneLoader::Load);
    SceneManager::SetPreparer(&Prepare);
    std::string text, display;
    // A missing build list is not an error; scenes can still be added one by one through
    // EnsureInBuildList.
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
        // Parser errors do not know the file, so its name is put in front. The LoadErrors thrown
        // above were already given it.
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
    // The text is read only to learn that the scene exists. Empty names and names containing ".."
    // are refused before any read.
    if (name.empty() || name.find("..") != std::string::npos || !ReadAssetFile(rel, text, display)) return -1;
    auto list = SceneManager::BuildList();
    list.push_back({name, rel});
    SceneManager::SetBuildList(list);
    // The new scene is last: added to a list of 3, it gets index 3.
    return static_cast<int>(list.size()) - 1;
}

// relPath must be spelled exactly as the loader asks for it, for example "scenes/Test.json". A
// read-ahead already running keeps its own copy of the older texts.
void SceneLoader::SetFileText(const std::string& relPath, std::string text) { gTexts[relPath] = std::move(text); }

void SceneLoader::ClearFileTexts() { gTexts.clear(); }

// displayName is set even when reading fails, so that callers such as Load can name the file in
// their error.
bool SceneLoader::ReadAssetFile(const std::string& relPath, std::string& text, std::string& displayName) {
    if (auto it = gTexts.find(relPath); it != gTexts.end()) {
        text = it->second;
        displayName = relPath;
        return true;
    }
    displayName = relPath.starts_with('/') ? relPath : gAssetRoot + "/" + relPath;
    if (auto it = gPrefetched.find(relPath); it != gPrefetched.end()) {
        // A prefetched text is moved out and its entry erased, so a second request for the same
        // path goes to disk.
        text = std::move(it->second);
        gPrefetched.erase(it);
        return true;
    }
    return ReadFile(displayName, text);
}

bool SceneLoader::Load(const SceneInfo& scene, std::string& error) {
    std::string text, display;
    if (!ReadAssetFile(scene.path, text, display)) {
        // Cleared on failure too, or a later load could be served texts read ahead for this one.
        gPrefetched.clear();
        error = display + ": cannot read the scene file";
        return false;
    }
    bool ok = LoadText(text, display, error);
    // What was read ahead is used by this load only; later loads read the files again.
    gPrefetched.clear();
    return ok;
}

bool SceneLoader::LoadText(const std::string& text, const std::string& fileName, std::string& error) {
    SceneBuilder b = MakeBuilder();
    try {
        const json& doc = b.Parse(fileName, text);
        b.BuildScene(doc, fileName);
        KeepDeferred(b, fileName);
        // Two rounds over the sections: the first lets each handler check its value, the second
        // applies them. A bad value in the last section thus throws before the first one has
        // changed anything.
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
    // The name is wrapped in the same kind of entry a scene file would hold, so BuildObject takes
    // the usual path.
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
