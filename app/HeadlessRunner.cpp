/*
 * Carries a run through four stages that must keep their order: Prepare, LoadStartScene, the
 * stepping loop in Run, and Finish. Settings from the command line choose the folders, the scene,
 * the frame count and the output files, while the two static hooks let other code act before the
 * scene loads and pick the final exit code. Run returns 2 when preparation fails, 1 when the scene
 * or an output file fails, and otherwise what exitCodeRule says, or 0 without a rule.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/EngineSetup.h"
#include "app/SceneDumper.h"
#include "app/SummaryWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/serialization/Settings.h"

#ifndef JX_SOURCE_DIR
// Without a source directory from the build, assets and config are looked up relative to the
// working directory.
#define JX_SOURCE_DIR "."
#endif

std::string HeadlessRunner::assetRoot(const CommandLine& cl) { return cl.Value("--assets", JX_SOURCE_DIR "/assets"); }

std::string HeadlessRunner::configDir(const CommandLine& cl) { return cl.Value("--config", JX_SOURCE_DIR "/config"); }

bool HeadlessRunner::Prepare(const CommandLine& cl, std::string& error) {
    Engine::Reset();
    // A quit request left by an earlier run would otherwise end the frame loop before its first
    // step.
    Application::quitRequested = false;
    std::string folder;
    if (!DataFolder::Resolve(cl.dataDir, folder, error)) return false;
    Application::persistentDataPath = folder;
    // A missing log file is only worth a warning; the run goes on without it.
    if (!Log::SetFile(folder + "/junction.log")) Debug::LogWarning("cannot open the log file in " + folder);
    Settings::Load(configDir(cl), cl.sets);
    if (cl.Has("--show-settings")) Debug::Log("Settings:\n" + Settings::Describe());
    EngineSetup::Install(folder);
    std::string buildError;
    if (!SceneLoader::Install(assetRoot(cl), &buildError)) {
        error = buildError;
        return false;
    }
    return true;
}

bool HeadlessRunner::LoadStartScene(const CommandLine& cl, std::string& error) {
    // The hook comes before cl.scene is resolved and may stop the load with its own error.
    if (beforeStartScene && !beforeStartScene(cl, error)) return false;
    int index = 0;
    if (!cl.scene.empty()) {
        // A scene outside the build list can still be used if it can be added; a negative index
        // means it could not.
        index = SceneLoader::EnsureInBuildList(cl.scene);
        if (index < 0) {
            error = "no scene \"" + cl.scene + "\" (not in the build list and no " + SceneLoader::assetRoot() +
                    "/scenes/" + cl.scene + ".json)";
            return false;
        }
    } else if (SceneManager::sceneCountInBuildSettings() == 0) {
        error = "no scene given and the build list is empty";
        return false;
    }
    if (!SceneManager::LoadNow(index)) {
        error = SceneManager::lastError;
        return false;
    }
    return true;
}

// A failed file does not stop the next one from being tried. Each failure is logged, and one is
// enough to make the result false.
bool HeadlessRunner::Finish(const CommandLine& cl, int framesRun) {
    Engine::Shutdown();
    bool ok = true;
    std::string error;
    if (!cl.dumpScene.empty() && !SceneDumper::WriteScene(cl.dumpScene, error)) ok = false, Debug::LogError(error);
    if (!cl.dumpPrefs.empty() && !SceneDumper::WritePrefs(cl.dumpPrefs, error)) ok = false, Debug::LogError(error);
    if (!cl.summaryJson.empty() && !SummaryWriter::Write(cl.summaryJson, framesRun, error))
        ok = false, Debug::LogError(error);
    EngineSetup::Shutdown();
    return ok;
}

int HeadlessRunner::Run(const CommandLine& cl) {
    std::string error;
    if (!Prepare(cl, error)) {
        Debug::LogError(error);
        Log::SetFile("");
        return 2;
    }
    if (!LoadStartScene(cl, error)) {
        // SceneManager has logged the reason already when the scene itself failed.
        if (SceneManager::failedLoads == 0) Debug::LogError(error);
        // A failed load still writes the requested dumps and summary, with 0 frames.
        Finish(cl, 0);
        Log::SetFile("");
        return 1;
    }
    int frames = 0;
    // Stops at whichever comes first, the frame limit or a quit request. The defaults of 600
    // frames at 1/60 s make 10 s of game time.
    while (frames < cl.frames && !Application::quitRequested) {
        Engine::Step(cl.dt);
        ++frames;
    }
    char line[160];
    std::snprintf(line, sizeof line, "Headless run: %d frames, %.2f s of game time, scene \"%s\"", frames,
                  static_cast<double>(Time::time), SceneManager::ActiveSceneName().c_str());
    Debug::Log(line);
    bool ok = Finish(cl, frames);
    // An output file that could not be written gives 1 even when the rule would report success.
    int code = ok ? (exitCodeRule ? exitCodeRule() : 0) : 1;
    Log::SetFile("");
    return code;
}
