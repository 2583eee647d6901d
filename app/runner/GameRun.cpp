#include "app/runner/GameRun.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/play/FlowWatcher.h"
#include "app/play/GameSession.h"
#include "app/play/InputRecording.h"
#include "app/runner/AdSetup.h"
#include "app/runner/DataFolder.h"
#include "app/runner/EngineSetup.h"
#include "app/runner/RunPlan.h"
#include "app/runner/SceneDumper.h"
#include "app/runner/SummaryWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SafeFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/JsonNesting.h"
#include "engine/net/NetWorkers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/ISecondaryAdSdk.h"
#include "engine/sdk/LocalHost.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/serialization/Settings.h"
#include "gameplay/screens/ReplayKeeper.h"
#include "menus/StoreLinks.h"
#include "progress/ControlBindings.h"

namespace {
constexpr const char* kRunObjects = "RunObjects";

// The store's document as the recording keeps it; none for a file the store would not load
// either (it then starts from defaults), so that every recording can be written and read back.
nlohmann::json ReadPrefsFile(const std::string& folder) {
    std::string text, error;
    if (SafeFile::ReadRegular(folder + "/" + PlayerPrefs::kFileName, 64u << 20, text, error) !=
            SafeFile::ReadStatus::Ok ||
        JsonNestedDeeperThan(text, 8))
        return nullptr;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    return doc.is_object() ? doc : nlohmann::json();
}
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
    std::string flag = plan_.dataDir;
    // A replay plays in a scratch folder of the data folder, never over the player's saves.
    if (plan_.replay) {
        if (!DataFolder::Resolve(flag, folder, error)) {
            Debug::LogError(error);
            return false;
        }
        flag = folder + "/replay";
    }
    if (!DataFolder::Resolve(flag, folder, error) || !lock_.Acquire(folder, error)) {
        Debug::LogError(error);
        return false;
    }
    prepared_ = true;
    folder_ = folder;
    // One generator for the whole run: the clock's choice unless told, the recorded one on a replay.
    seed_ = plan_.replay ? plan_.replay->seed
            : plan_.seed
                ? static_cast<uint32_t>(*plan_.seed)
                : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7FFFFFFF);
    Random::InitState(seed_);
    // A replay starts from the saves its drive started from, in its scratch folder.
    if (plan_.replay) {
        std::error_code ec;
        std::filesystem::remove(folder + "/" + PlayerPrefs::kFileName, ec);
        if (!plan_.replay->prefs.is_null()) {
            std::ofstream(folder + "/" + PlayerPrefs::kFileName) << plan_.replay->prefs.dump();
        }
    } else if (plan_.play || !plan_.record.empty()) {
        // Every drive is recorded as it goes, so the end screens can keep it.
        recording_ = std::make_unique<InputRecording>();
        recording_->scene = plan_.scene;
        recording_->seed = seed_;
        recording_->prefs = ReadPrefsFile(folder);
        if (plan_.play) {
            recording_->level = plan_.play->level;
            recording_->train = plan_.play->train;
            recording_->mode = plan_.play->mode;
            recording_->autopilot = plan_.play->autopilot;
            recording_->endAfterLevel = plan_.play->endAfterLevel;
            // A window runs until closed or quit: only a fixed number of frames is a limit to keep.
            if (plan_.display != Display::Window) recording_->frameLimit = plan_.frameLimit;
            if (plan_.play->script) recording_->script = plan_.play->script->source();
        }
        input_.Record(recording_.get());
    }
    Application::persistentDataPath = folder;
    if (!Log::SetFile(folder + "/junction.log"))
        Debug::LogWarning("cannot open the log file in " + folder + " (" + Log::FileError() + ")");
    AnalyticsJournal::SetDataFolder(folder);
    Settings::Load(plan_.configDir, plan_.settings);
    ControlBindings::Load();
    // The desktop's host (its preference file in the data folder) and review (the store page).
    SdkServices::SetHost(std::make_shared<LocalHost>(folder));
    SdkServices::SetReview(std::make_shared<LocalReviewService>(StoreLinks::DetailsPage()));
    if (plan_.showSettings) Debug::Log("Settings:\n" + Settings::Describe());
    EngineSetup::Install(folder);
    if (!SceneLoader::Install(plan_.assetRoot, &error)) {
        Debug::LogError(error);
        return false;
    }
    Debug::Log("Assets: " + SceneLoader::assetRoot());
    Debug::Log("Random seed " + std::to_string(seed_));
    AdSetup::Install(plan_.assetRoot, plan_.display == Display::Window);
    AdSetup::InstallRemoteSettings(plan_.configDir);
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
    ReplayKeeper::keeper = [this](std::string& error) { return KeepReplay(error); };
    flow_ = std::make_unique<FlowWatcher>();
    if (plan_.play) {
        session_ = std::make_unique<GameSession>(*plan_.play);
        session_->Begin();
    }
    started_ = LoadStartScene();
    return started_;
}

bool GameRun::replaying() const { return plan_.replay != nullptr; }

void GameRun::Step(float realDeltaTime) {
    if (plan_.replay && static_cast<size_t>(frames_) < plan_.replay->frames.size()) {
        plan_.replay->Feed(static_cast<size_t>(frames_), input_);
        realDeltaTime = plan_.replay->frames[static_cast<size_t>(frames_)].dt;
    }
    if (recording_) {
        recording_->EndFrame(realDeltaTime, Screen::width, Screen::height);
        if (plan_.record.empty() && recording_->frames.size() >= keptFrameLimit) {
            Debug::LogWarning("Replay: the drive has run " + std::to_string(recording_->frames.size()) +
                              " frames; it is no longer kept for KEEP REPLAY");
            input_.Record(nullptr);
            recording_.reset();
            recordingDropped_ = true;
        }
    }
    Engine::Step(realDeltaTime);
    ++frames_;
}

std::string GameRun::KeepReplay(std::string& error) const {
    if (!recording_) {
        error = recordingDropped_ ? "the drive is too long to keep" : "nothing is being recorded";
        return "";
    }
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string name = "replays/level" +
                       (recording_->level ? std::to_string(*recording_->level) : std::string("-menu")) + "-" + stamp +
                       ".json";
    std::string path = folder_ + "/" + name;
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder_ + "/" + name.substr(0, name.size() - 5) + "-" + std::to_string(n) + ".json";
    return recording_->Write(path, error) ? path : "";
}

void GameRun::AwaitNetwork() const {
    // Answers on this machine come within a frame, so a run replays the same; a slow or stuck
    // server holds the run for 2 s once per transfer, not on every frame.
    NetWorkers::AwaitFresh(std::chrono::seconds(2));
    // The secondary ad network answers on its own thread: its callbacks are in before the frame, as
    // they would be long before the next frame of a real-time run.
    if (auto secondary = SdkServices::SecondaryAds()) secondary->Flush();
}

bool GameRun::Over() const { return Application::quitRequested || (plan_.frameLimit && frames_ >= *plan_.frameLimit); }

ExitCode GameRun::Finish() {
    if (finished_) return ExitCode::Error;
    finished_ = true;
    const bool quit = Application::quitRequested;  // before the quit callbacks run
    bool written = true, completed = false, levelPlayed = false;
    if (prepared_) {
        Engine::Shutdown();
        std::string error;
        auto check = [&](bool ok) {
            if (!ok) written = false, Debug::LogError(error);
        };
        if (!plan_.dumpScene.empty()) check(SceneDumper::WriteScene(plan_.dumpScene, error));
        if (!plan_.dumpPrefs.empty()) check(SceneDumper::WritePrefs(plan_.dumpPrefs, error));
        if (!plan_.record.empty() && recording_) {
            // The whole drive: it ends where this one ended, by the game's quit or at this frame
            // (the frames ran out, the window was closed).
            recording_->frameLimit = quit ? std::nullopt : std::optional<int>(frames_);
            const bool ok = recording_->Write(plan_.record, error);
            check(ok);
            if (ok) Debug::Log("Recorded " + std::to_string(recording_->frames.size()) + " frames to " + plan_.record);
        }
        if (!plan_.summaryJson.empty()) {
            nlohmann::json summary = SummaryWriter::Build(frames_);
            summary["seed"] = seed_;
            if (session_) session_->AddTo(summary);
            // The whole run's screens, menus included.
            if (flow_) flow_->AddTo(summary);
            check(JsonFile::Write(plan_.summaryJson, summary, error));
        }
        completed = session_ && session_->completed();
        levelPlayed = session_ && session_->levelPlayed();
        session_.reset();
        flow_.reset();
        ReplayKeeper::keeper = nullptr;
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
