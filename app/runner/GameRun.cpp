#include "app/runner/GameRun.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/play/FlowWatcher.h"
#include "app/play/GameSession.h"
#include "app/runner/DataFolder.h"
#include "app/runner/EngineSetup.h"
#include "app/runner/JsonFile.h"
#include "app/runner/RunPlan.h"
#include "app/runner/SceneDumper.h"
#include "app/runner/SummaryWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/NetWorkers.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/LocalHost.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/serialization/Settings.h"
#include "menus/StoreLinks.h"
#include "progress/AppPreferences.h"
#include "progress/PrefListner.h"

namespace {
constexpr const char* kRunObjects = "RunObjects";
}  // namespace

GameRun::GameRun(const RunPlan& plan) : plan_(plan) {}

GameRun::~GameRun() {
    if (prepared_ && !finished_) Finish();
}

bool GameRun::Prepare() {
    Engine::Reset();
    Clock::offset = 0.0;
    Application::quitRequested = false;
    std::string folder, error;
    if (!DataFolder::Resolve(plan_.dataDir, folder, error) || !lock_.Acquire(folder, error)) {
        Debug::LogError(error);
        return false;
    }
    prepared_ = true;
    Application::persistentDataPath = folder;
    if (!Log::SetFile(folder + "/junction.log"))
        Debug::LogWarning("cannot open the log file in " + folder + " (" + Log::FileError() + ")");
    AnalyticsJournal::SetDataFolder(folder);
    Settings::Load(plan_.configDir, plan_.settings);
    // The desktop's host (its preference file in the data folder) and review (the store page).
    SdkServices::SetHost(std::make_shared<LocalHost>(folder));
    SdkServices::SetReview(std::make_shared<LocalReviewService>(StoreLinks::DetailsPage()));
    AppPreferences::Reset();
    Velmora::PrefListner::Reset();
    if (plan_.showSettings) Debug::Log("Settings:\n" + Settings::Describe());
    EngineSetup::Install(folder);
    if (!SceneLoader::Install(plan_.assetRoot, &error)) {
        Debug::LogError(error);
        return false;
    }
    Debug::Log("Assets: " + SceneLoader::assetRoot());
    return true;
}

bool GameRun::LoadStartScene() {
    if (plan_.window.renderTest) return true;
    int index = 0;
    if (!plan_.scene.empty()) {
        index = SceneLoader::EnsureInBuildList(plan_.scene);
        if (index < 0) {
            Debug::LogError("no scene \"" + plan_.scene + "\" (not in the build list and no " +
                            SceneLoader::assetRoot() + "/scenes/" + plan_.scene + ".json)");
            return false;
        }
    } else if (SceneManager::sceneCountInBuildSettings() == 0) {
        Debug::LogError("no scene given and the build list is empty");
        return false;
    }
    // A run started past the splash first gets what the splash would have made: the objects that
    // live for the whole run (sound player, remote settings, analytics, host bridge).
    if (index != 0) {
        std::string error;
        if (!SceneLoader::SpawnPrefab(kRunObjects, nullptr, &error)) {
            Debug::LogError("the objects of the whole run could not be made: " + error);
            return false;
        }
    }
    // SceneManager logs why a scene failed.
    return SceneManager::LoadNow(index);
}

bool GameRun::Start() {
    if (!Prepare()) return false;
    flow_ = std::make_unique<FlowWatcher>();
    if (plan_.play) {
        session_ = std::make_unique<GameSession>(*plan_.play);
        session_->Begin();
    }
    started_ = LoadStartScene();
    return started_;
}

void GameRun::Step(float realDeltaTime) {
    Engine::Step(realDeltaTime);
    ++frames_;
}

void GameRun::AwaitNetwork() const {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (NetWorkers::Running() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool GameRun::Over() const { return Application::quitRequested || (plan_.frameLimit && frames_ >= *plan_.frameLimit); }

ExitCode GameRun::Finish() {
    if (finished_) return ExitCode::Error;
    finished_ = true;
    bool written = true, completed = false, levelPlayed = false;
    if (prepared_) {
        Engine::Shutdown();
        std::string error;
        auto check = [&](bool ok) {
            if (!ok) written = false, Debug::LogError(error);
        };
        if (!plan_.dumpScene.empty()) check(SceneDumper::WriteScene(plan_.dumpScene, error));
        if (!plan_.dumpPrefs.empty()) check(SceneDumper::WritePrefs(plan_.dumpPrefs, error));
        if (!plan_.summaryJson.empty()) {
            nlohmann::json summary = SummaryWriter::Build(frames_);
            if (session_) session_->AddTo(summary);
            // The whole run's screens, menus included.
            if (flow_) flow_->AddTo(summary);
            check(JsonFile::Write(plan_.summaryJson, summary, error));
        }
        completed = session_ && session_->completed();
        levelPlayed = session_ && session_->levelPlayed();
        session_.reset();
        flow_.reset();
        EngineSetup::Shutdown();
        AnalyticsJournal::SetDataFolder("");
    }
    Log::SetFile("");
    lock_.Release();
    if (!started_ || !written) return ExitCode::Error;
    // A driven headless level is a success only when it was completed; a window or a picture
    // is one when it showed.
    // A run through the menus is judged only when it went into a level.
    bool judged = plan_.play && plan_.display == Display::Headless && (plan_.play->endAfterLevel || levelPlayed);
    return judged && !completed ? ExitCode::LevelNotCompleted : ExitCode::Ok;
}

ExitCode GameRun::RunHeadless() {
    if (Start()) {
        while (!Over()) {
            AwaitNetwork();
            Step(plan_.frameTime);
        }
        char line[160];
        std::snprintf(line, sizeof line, "Headless run: %d frames, %.2f s of game time, %.2f s real, scene \"%s\"",
                      frames_, static_cast<double>(Time::time), static_cast<double>(Time::unscaledTime),
                      SceneManager::ActiveSceneName().c_str());
        Debug::Log(line);
    }
    return Finish();
}
