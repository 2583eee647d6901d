/*
 * Turns the driving flags into a played level. Configure checks the parsed flags and, when one of
 * them asks for driving, leaves Begin as a hook for HeadlessRunner to call before the start scene
 * loads. Begin stores the choices in the preferences and sets up the one SessionSystem, which then
 * acts at the start and end of each frame until its OutcomeWatcher reports the run finished. The
 * summary contributor and the exit code rule read that same session afterwards, so it has to
 * outlive the frame loop.
 */
#include "app/GameSession.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/ControlScript.h"
#include "app/HeadlessRunner.h"
#include "app/OutcomeWatcher.h"
#include "app/SummaryWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/Modes.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainManager.h"
#include "progress/PrefsManager.h"

namespace {
constexpr const char* kGameplayScene = "SampleScene";
// 60 * 60 * 15 = 54,000 frames, which is 15 minutes of game time at the default step of 1/60 s. A
// different step changes the time covered, not the frame count.
constexpr int kDrivingFrames = 60 * 60 * 15;

// One of these flags is enough to make this a driven run; --scene alone is not.
bool Driving(const CommandLine& cl) {
    for (const char* flag : {"--level", "--mode", "--train", "--autopilot", "--script"})
        if (cl.Has(flag)) return true;
    return false;
}

// Null while there is no LevelManger, while no train is selected, or when the selected object has
// no TrainManager, so callers must test the result.
TrainManager* ChosenTrain() {
    LevelManger* lm = LevelManger::instance;
    return lm && lm->selectPlayer ? lm->selectPlayer->GetComponent<TrainManager>() : nullptr;
}

// The speed as the cab display shows it, to compare with the train's real Speed. std::stoi reads
// leading digits, so "42 km/h" gives 42.
int ReadOut() {
    LevelManger* lm = LevelManger::instance;
    if (!lm || !lm->text_CurrentSpeed) return 0;
    try {
        return std::stoi(lm->text_CurrentSpeed->text);
    } catch (...) {
        // Empty or non-numeric text makes std::stoi throw; it counts as 0 so that a blank display
        // cannot end the run.
        return 0;
    }
}

// Joins the frame loop: the driver acts before the components update, the timeline prints at the
// end of each second of game time.
class SessionSystem : public EngineSystem {
public:
    bool autopilot = false;
    std::optional<ControlScript> script;
    OutcomeWatcher outcome;
    int lastSecond = -1;
    bool watching = false;

    void BeginFrame() override {
        // Configure refuses --script together with --autopilot, so at most one of these two
        // drives.
        if (script) script->RunDue();
        if (autopilot) pilot.Drive();
    }
    void EndFrame() override {
        // The watcher starts at the end of the first frame that has a LevelManger, so its opening
        // coin balance is taken then and not when the scene is requested.
        if (!watching && LevelManger::instance) {
            outcome.Begin();
            watching = true;
        }
        outcome.AfterFrame();
        if (outcome.Finished()) Application::Quit();
        // Truncation gives one line per whole second: 3.02 and 3.98 are both second 3, and only
        // the first frame of it prints. Starting lastSecond at -1 lets second 0 print too.
        int second = static_cast<int>(Time::time);
        if (second == lastSecond || !LevelManger::instance) return;
        lastSecond = second;
        LevelManger* lm = LevelManger::instance;
        TrainManager* train = ChosenTrain();
        char line[200];
        std::snprintf(line, sizeof line, "t=%3ds  Speed %6.2f  readout %3d  limit %3d  experience %d", second,
                      train ? static_cast<double>(train->Speed) : 0.0, ReadOut(), lm->SpeedLimit,
                      PrefsManager::GetExperiance());
        Debug::Log(line);
    }
    // Clears only the progress of watching; the choice of driver stays as Begin set it.
    void Reset() override {
        lastSecond = -1;
        watching = false;
    }

private:
    Autopilot pilot;
};

// The engine is given a raw pointer to this object, so Begin reuses it for later runs instead of
// replacing it.
std::unique_ptr<SessionSystem> gSession;
}  // namespace

void GameSession::AddFlags() {
    CommandLine::AddFlag("--level", true, "N: store level N and play the gameplay scene");
    CommandLine::AddFlag("--mode", true, "MODE: Challenge, Training or Free (default Challenge with --level)");
    CommandLine::AddFlag("--train", true, "T: the train index to drive (default 0)");
    CommandLine::AddFlag("--autopilot", false, "drive with the cab's controls like a careful player");
    CommandLine::AddFlag("--script", true, "FILE: replay timed control actions");
}

bool GameSession::Configure(CommandLine& cl, std::string& error) {
    for (const char* flag : {"--level", "--train"}) {
        if (!cl.Has(flag)) continue;
        try {
            size_t used = 0;
            std::string v = cl.Value(flag);
            // The number itself is dropped; only the form matters here. "12a" stops after 2 of 3
            // characters and is refused, as are empty and out-of-range values. Begin relies on
            // this check, since it converts the same flags without a catch.
            std::stoi(v, &used);
            if (used != v.size()) throw 0;
        } catch (...) {
            error = std::string(flag) + " takes a whole number";
            return false;
        }
    }
    if (cl.Has("--autopilot") && cl.Has("--script")) {
        error = "--autopilot and --script cannot drive together";
        return false;
    }
    // A run that drives nothing carries no hooks of an earlier run in this process.
    HeadlessRunner::beforeStartScene = nullptr;
    HeadlessRunner::exitCodeRule = nullptr;
    SummaryWriter::RemoveContributor("driving");
    if (!Driving(cl)) return true;
    if (cl.scene.empty()) cl.scene = kGameplayScene;
    // A driven level runs until its outcome has settled, not for the runner's default 10 s.
    if (!cl.Has("--frames")) cl.frames = kDrivingFrames;
    // Deferred because Begin writes preferences, and the store is not open until the runner has
    // prepared the data folder.
    HeadlessRunner::beforeStartScene = [](const CommandLine& c, std::string& e) { return Begin(c, e); };
    return true;
}

bool GameSession::Begin(const CommandLine& cl, std::string& error) {
    if (cl.Has("--level")) PrefsManager::SetCurrentLevel(std::stoi(cl.Value("--level")));
    // An explicit --mode wins. With --level alone the mode becomes Challenge, and with neither
    // flag the stored mode stays in force.
    if (cl.Has("--mode"))
        PrefsManager::SetGameMode(cl.Value("--mode"));
    else if (cl.Has("--level"))
        PrefsManager::SetGameMode(std::string(Modes::Challenge));
    // Challenge levels are level set 0, as the mode screen stores it.
    if (PrefsManager::GetGameMode() == Modes::Challenge) PrefsManager::SetLevelMode(0);
    if (cl.Has("--train")) PrefsManager::SetSelectedPlayerValue(std::stoi(cl.Value("--train")));

    if (!gSession) {
        gSession = std::make_unique<SessionSystem>();
        Engine::AddSystem(gSession.get());
    }
    gSession->autopilot = cl.Has("--autopilot");
    gSession->script.reset();
    // A session left from an earlier run must print from second 0 and start its watcher afresh.
    gSession->lastSecond = -1;
    gSession->watching = false;
    if (cl.Has("--script")) {
        // Loaded into a local first, so a script that fails to load never reaches the session.
        ControlScript s;
        if (!s.Load(cl.Value("--script"), error)) return false;
        gSession->script = std::move(s);
    }

    // The values are read when the summary is built, not now. Without a level or train the figures
    // fall back to 0.
    SummaryWriter::AddContributor("driving", [](nlohmann::json& j) {
        LevelManger* lm = LevelManger::instance;
        TrainManager* train = ChosenTrain();
        j["level"] = PrefsManager::GetCurrentLevel();
        j["mode"] = PrefsManager::GetGameMode();
        j["train"] = PrefsManager::GetSelectedPlayerValue();
        j["speed"] = train ? train->Speed : 0.0f;
        j["readout"] = ReadOut();
        j["limit"] = lm ? lm->SpeedLimit : 0;
        j["distance"] = train ? train->DistanceDriven() : 0.0f;
        j["experience"] = PrefsManager::GetExperiance();
        j["coins"] = PrefsManager::GetCoinsValue();
        j["time_scale"] = Time::timeScale;
        gSession->outcome.AddTo(j);
    });
    // A driven level exits 0 only when it was completed.
    HeadlessRunner::exitCodeRule = [] { return gSession->outcome.outcome() == "complete" ? 0 : 3; };
    return true;
}
