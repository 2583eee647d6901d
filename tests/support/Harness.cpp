/*
 * Gives each test a known starting point in state that belongs to the whole process: the engine,
 * the log capture, the data path and two environment variables. The constructor resets and
 * redirects these, and the destructor undoes the redirection of the environment and deletes the
 * folders. Scenes and prefabs travel as texts registered with SceneLoader under asset-like paths,
 * so a test needs no asset files of its own. Because the state is shared, two harnesses alive at
 * once would disturb each other.
 */
#include "tests/support/Harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/runner/GameComponents.h"
#include "app/runner/Runner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Reachability.h"
#include "engine/serialization/EngineComponents.h"
#include "engine/serialization/SceneLoader.h"

Harness::Harness(float ft) : frameTime(ft) {
    // As every run does before anything else: a class's Register also sets what it lends lower
    // folders (the reward it grants).
    static bool registered = false;
    if (!registered) {
        RegisterEngineComponents();
        RegisterGameComponents();
        registered = true;
    }
    Engine::Reset();
    Log::StartCapture();
    // mkdtemp overwrites the X's in place, so the template has to be a writable array, not a
    // string literal.
    char tmpl[] = "/tmp/jx-test-XXXXXX";
    dataDir = mkdtemp(tmpl);
    char xdg[] = "/tmp/jx-test-xdg-XXXXXX";
    xdgRoot_ = mkdtemp(xdg);
    configHome = xdgRoot_ + "/config";
    dataHome = xdgRoot_ + "/data";
    for (const auto& [name, path] : {std::pair{"XDG_CONFIG_HOME", configHome}, std::pair{"XDG_DATA_HOME", dataHome}}) {
        const char* before = std::getenv(name);
        // Unset and empty are recorded apart, so the destructor can unset a variable that did not
        // exist instead of leaving it empty.
        saved_.push_back({name, before != nullptr, before ? before : ""});
        std::filesystem::create_directories(path);
        setenv(name, path.c_str(), 1);
    }
    Application::persistentDataPath = dataDir;
    Application::openedURLs.clear();
    Application::urlOpener = [](const std::string&) { return true; };
    // An earlier test's unreachable server must not colour this one's no-ad events.
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
}

Harness::~Harness() {
    Engine::Reset();
    SceneLoader::ClearFileTexts();
    // The error_code overloads keep a failed deletion from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::remove_all(xdgRoot_, ec);
    for (const SavedVariable& v : saved_) {
        if (v.set)
            setenv(v.name, v.value.c_str(), 1);
        else
            unsetenv(v.name);
    }
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Step(frameTime);
}

// Rounds because the float quotient can land just below a whole number, where a plain cast would
// lose a frame. At 1/60 s, 0.5 s gives 30 steps, and less than half a frame gives none.
void Harness::StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / frameTime))); }

bool Harness::LoadScene(const std::string& json, const std::string& name) {
    SceneManager::SetLoader(&SceneLoader::Load);
    SceneLoader::SetFileText("scenes/" + name + ".json", json);
    int index = SceneLoader::EnsureInBuildList(name);
    bool ok = SceneManager::LoadNow(index);
    lastError = ok ? "" : SceneManager::lastError;
    return ok;
}

bool Harness::LoadSceneFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        lastError = path + ": cannot read";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // The stem becomes the scene's name: "levels/Yard.json" is served as scenes/Yard.json.
    return LoadScene(ss.str(), std::filesystem::path(path).stem().string());
}

void Harness::SetPrefab(const std::string& name, const std::string& json) {
    SceneLoader::SetFileText("prefabs/" + name + ".json", json);
}

int Harness::RunJunction(std::vector<std::string> args) {
    bool hasDataDir = false;
    for (const auto& a : args) hasDataDir = hasDataDir || a == "--data-dir" || a.starts_with("--data-dir=");
    if (!hasDataDir) {
        args.push_back("--data-dir");
        args.push_back(dataDir);
    }
    // As main does, without a front end: a run that asks for a window ends with no display.
    int code = static_cast<int>(Runner::Run(args, nullptr));
    // The run may have been given another data folder, so the path is pointed back at the
    // harness's.
    Application::persistentDataPath = dataDir;
    return code;
}

std::string CapturedErrors() {
    std::string out;
    for (const LogEntry& e : Log::Captured())
        if (e.level == LogLevel::Error) out += e.message + "\n";
    return out;
}
