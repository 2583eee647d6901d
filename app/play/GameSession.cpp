/*
 * Writes the planned choices into the preference store, then works at both ends of a frame: input
 * goes in at the start and results are judged at the end. Whether a level is running is read from
 * LevelManger::instance, which EndFrame compares with watching_ to notice a level opening or
 * closing. The same flag keeps AddTo from counting a win twice.
 */
#include "app/play/GameSession.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/runner/RunPlan.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainManager.h"
#include "progress/Modes.h"
#include "progress/PrefsManager.h"

namespace {
// Null outside a level, before a train is selected, or when the selected object has no
// TrainManager, so callers must test it.
TrainManager* ChosenTrain() {
    LevelManger* lm = LevelManger::instance;
    return lm && lm->selectPlayer ? lm->selectPlayer->GetComponent<TrainManager>() : nullptr;
}

// Takes the speed from the cab's text. stoi reads the leading number, so "57 km/h" gives 57; text
// without one throws and counts as 0.
int ReadOut() {
    LevelManger* lm = LevelManger::instance;
    if (!lm || !lm->text_CurrentSpeed) return 0;
    try {
        return std::stoi(lm->text_CurrentSpeed->text);
    } catch (...) {
        return 0;
    }
}
}  // namespace

// The plan is held by reference and must outlive the session.
GameSession::GameSession(const PlayPlan& plan) : plan_(plan), script_(plan.script) {}

GameSession::~GameSession() {
    if (joined_) Engine::RemoveSystem(this);
}

void GameSession::Begin() {
    // An unset field keeps the stored choice. The mode is read back below, so the challenge rule
    // also covers a mode that was already stored.
    if (plan_.level) PrefsManager::SetCurrentLevel(*plan_.level);
    if (!plan_.mode.empty()) PrefsManager::SetGameMode(plan_.mode);
    // Challenge levels are level set 0, as the mode screen stores it.
    if (PrefsManager::GetGameMode() == Modes::Challenge) PrefsManager::SetLevelMode(0);
    if (plan_.train) PrefsManager::SetSelectedPlayerValue(*plan_.train);
    if (!joined_) Engine::AddSystem(this);
    joined_ = true;
}

void GameSession::BeginFrame() {
    // The script first: with the autopilot driving, its clicks still land and the autopilot
    // corrects any cab action of the script in the same frame.
    if (script_) script_->RunDue();
    if (plan_.autopilot) pilot_.Drive();
}

void GameSession::EndFrame() {
    // This runs before the check for a new level, because outcome_.Begin() starts the outcome over
    // and the win must be counted first.
    if (watching_ && !LevelManger::instance) {
        // Back in the menus: the next level is watched afresh.
        if (outcome_.outcome() == "complete") ++levelsCompleted_;
        ++levelsLeft_;
        watching_ = false;
    }
    if (!watching_ && LevelManger::instance) {
        outcome_.Begin();
        watching_ = true;
    }
    outcome_.AfterFrame();
    if (outcome_.Finished() && plan_.endAfterLevel) Application::Quit();
    // Truncated, so the first frame of a new second prints: a step from 2.9 to 5.1 prints once,
    // for 5.
    int second = static_cast<int>(Time::time);
    if (second == lastSecond_ || !LevelManger::instance) return;
    lastSecond_ = second;
    LevelManger* lm = LevelManger::instance;
    TrainManager* train = ChosenTrain();
    // Both clocks: scripts count the real one, which runs on while a prompt freezes the game.
    char line[200];
    std::snprintf(
        line, sizeof line, "t=%3ds  real %6.2fs  Speed %6.2f  readout %3d  limit %3d  experience %d  distance %.1f",
        second, static_cast<double>(Time::unscaledTime), train ? static_cast<double>(train->Speed) : 0.0, ReadOut(),
        lm->SpeedLimit, PrefsManager::GetExperiance(), train ? static_cast<double>(train->DistanceDriven()) : 0.0);
    Debug::Log(line);
}

// Clearing watching_ makes the next EndFrame with a level begin a new outcome; the level counts
// stay.
void GameSession::Reset() {
    lastSecond_ = -1;
    watching_ = false;
}

void GameSession::AddTo(nlohmann::json& j) const {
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
    outcome_.AddTo(j);
    // levelsCompleted_ holds only wins already left. Two of those plus a won level still open give
    // 3.
    j["levels_completed"] = levelsCompleted_ + (watching_ && outcome_.outcome() == "complete" ? 1 : 0);
}
