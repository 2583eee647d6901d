/*
 * Decides how a level ended by looking at which panels are visible after each frame. Begin clears
 * the state and notes the coin balance; AfterFrame then logs newly shown screens, fixes the first
 * outcome it sees and sets an end time. Finished compares that end time with the real clock, and
 * AddTo copies the findings into the summary. A negative endAt_ means that no end has been set
 * yet.
 */
#include "app/OutcomeWatcher.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/screens/MoneyCounterAdd.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/CounterUp.h"
#include "progress/PrefsManager.h"

namespace {
// Seconds a run goes on after its last screen settled; real time, since the fail screen and the
// time-up dialog stop the game clock.
constexpr float kLinger = 2.0f;

// The reference is tested first, so a panel the scene does not assign counts as hidden.
bool Up(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

void OutcomeWatcher::Begin() {
    *this = OutcomeWatcher();
    coinsBefore_ = PrefsManager::GetCoinsValue();
    begun_ = true;
}

// Acts only on a change. showing_ holds what is visible now, while screens_ keeps the history, so
// a pause menu opened twice is listed twice.
void OutcomeWatcher::Screen(const std::string& name, bool showing) {
    bool was = std::find(showing_.begin(), showing_.end(), name) != showing_.end();
    if (showing == was) return;
    if (showing) {
        showing_.push_back(name);
        screens_.push_back(name);
        Debug::Log("Screen shown: " + name);
    } else {
        std::erase(showing_, name);
    }
}

void OutcomeWatcher::AfterFrame() {
    if (!begun_) return;
    UIManagerObject* ui = UIManagerObject::instance;
    if (!ui) return;
    Screen("statement", Up(ui->ObjectivePanel));
    Screen("pause", Up(ui->pauseMenu));
    Screen("level_complete", Up(ui->levelCompleteMenu));
    Screen("level_fail", Up(ui->levelFailMenu));
    Screen("time_up", Up(ui->timeupsDialog));
    Screen("continue", Up(ui->ContinuePannel));
    Screen("loading", Up(ui->Loading));

    // Once set, the outcome no longer changes, even if another end screen appears later. What
    // remains is to wait for the coin count of a completed level.
    if (outcome_ != "none") {
        if (outcome_ == "complete" && endAt_ < 0) {
            // The reward screen shows its buttons when the count has finished.
            MoneyCounterAdd* reward =
                ui->levelCompleteMenu ? ui->levelCompleteMenu->GetComponentInChildren<MoneyCounterAdd>(true) : nullptr;
            // Without a reward counter there is nothing to wait for, so the end time is set at
            // once.
            if (!reward || Up(reward->AllButton)) {
                // Setting endAt_ also keeps this block from running again, so the coins are logged
                // once. Buttons seen at 40.0 s real time end the run at 42.0 s.
                endAt_ = Time::unscaledTime + kLinger;
                Debug::Log("Coins paid: " + std::to_string(PrefsManager::GetCoinsValue() - coinsBefore_) +
                           ", balance " + std::to_string(PrefsManager::GetCoinsValue()) + ", unlocked level " +
                           std::to_string(PrefsManager::GetLevelLocking()));
            }
        }
        return;
    }
    // If several end panels are up in the same frame, completion wins over failure, and failure
    // over time-up.
    if (Up(ui->levelCompleteMenu)) {
        outcome_ = "complete";
        Debug::Log("Outcome: level complete");
    } else if (Up(ui->levelFailMenu)) {
        outcome_ = "fail";
        // The text on the panel is preferred; the manager's own string serves when no label is
        // assigned.
        failStatement_ = ui->LevelfailSetment ? ui->LevelfailSetment->text : ui->statment;
        Debug::Log("Outcome: level failed: " + failStatement_);
        endAt_ = Time::unscaledTime + kLinger;
    } else if (Up(ui->timeupsDialog)) {
        outcome_ = "timeup";
        Debug::Log("Outcome: time up");
        endAt_ = Time::unscaledTime + kLinger;
    }
}

// The first test matters: without it an unset, negative end time would count as already passed.
bool OutcomeWatcher::Finished() const { return endAt_ >= 0 && Time::unscaledTime >= endAt_; }

void OutcomeWatcher::AddTo(nlohmann::json& j) const {
    j["outcome"] = outcome_;
    j["fail_statement"] = failStatement_;
    j["coins_before"] = coinsBefore_;
    j["coins_after"] = PrefsManager::GetCoinsValue();
    j["unlock_level"] = PrefsManager::GetLevelLocking();
    // Stays empty when there is no level, no selected train or no CounterUp on it, so the key is
    // present in every case.
    std::string taken;
    if (LevelManger* lm = LevelManger::instance; lm && lm->selectPlayer)
        if (auto* counter = lm->selectPlayer->GetComponent<CounterUp>()) taken = counter->timer;
    j["time_taken"] = taken;
    j["screens"] = screens_;
}
