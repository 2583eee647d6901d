/*
 * Counts the level's time limit down and asks for the ending when it runs out. Start picks the
 * limit for the mode and level; Update subtracts the frame time, writes the clock and, on first
 * falling below zero, calls UIManagerObject. isTimeOver holds that to one request until
 * starton_failtime grants more time.
 */
#include "gameplay/triggers/TimeController.h"

#include <cmath>

#include "common/Show.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/screens/UIManagerObject.h"
#include "progress/Modes.h"
#include "progress/PrefsManager.h"

namespace {
constexpr float kRestartSeconds = 10.0f;
// Time for the player to read the time-up text before the ending screen covers the view.
constexpr float kScreenDelay = 2.0f;
}  // namespace

void TimeController::Register() {
    ComponentRegistry::Register<TimeController>("TimeController")
        .Field("timecounterText", &TimeController::timecounterText)
        .Field("TimeUptext", &TimeController::TimeUptext)
        .Field("timeToCompleteLevels", &TimeController::timeToCompleteLevels)
        .Field("timeForFreeCoin", &TimeController::timeForFreeCoin)
        .Field("timeToCompleteLevel", &TimeController::timeToCompleteLevel)
        .Method("starton_failtime", &TimeController::starton_failtime);
}

void TimeController::Start() {
    isTimeOver = false;
    if (Modes::CoinMode()) {
        timeToCompleteLevel = static_cast<float>(timeForFreeCoin);
    } else if (timeToCompleteLevels.empty()) {
        // No limit to count down: a scene error that should not cost the player the level.
        Debug::LogError("TimeController: no time limits set, the countdown is off");
        SetEnabled(false);
    } else {
        // The index rule of the level controller, so the limit is that of the level being played.
        int index = LevelManger::LevelIndexFor(PrefsManager::GetCurrentLevel());
        // A level beyond the list still gets a limit, the first one; the list is known not to be
        // empty here.
        if (index < 0 || index >= static_cast<int>(timeToCompleteLevels.size())) {
            Debug::LogWarning("TimeController: no time limit for index " + std::to_string(index) +
                              ", using the first level's");
            index = 0;
        }
        timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[index]);
    }
}

void TimeController::Update() {
    // The clock shows the value from before this frame's subtraction: 75.4 gives 75 % 60 = 15
    // seconds and 1 minute, shown as "01:15".
    float r = timeToCompleteLevel;
    int seconds = static_cast<int>(r) % 60;
    int minutes = static_cast<int>(std::fabs(r / 60.0f));
    // Subtraction stops once the value is below zero, and a small negative remainder such as -0.01
    // is cut to 0, so the clock rests at "00:00".
    if (r >= 0.0f) timeToCompleteLevel -= Time::deltaTime;
    if (timeToCompleteLevel < 0.0f && !isTimeOver) {
        if (TimeUptext) {
            Show(TimeUptext, true);
            TimeUptext->text = "Time's Up You Are Late ";
        }
        // The request may be refused if the level has already ended. Coin runs get the time-up
        // dialog, other modes the fail screen with a statement.
        if (UIManagerObject* ui = UIManagerObject::instance) {
            if (Modes::CoinMode())
                ui->ShowTimeUpAfter(kScreenDelay);
            else
                ui->ShowLevelFailAfter(kScreenDelay, "Time up!");
        }
        isTimeOver = true;
    }
    if (timecounterText) timecounterText->text = Format(minutes, seconds);
}

// Both values must change together: with isTimeOver still set, the ten new seconds would run out
// without an ending. UIManagerObject::Reset has to reopen the level too, or the new ending is
// refused.
void TimeController::starton_failtime() {
    timeToCompleteLevel = kRestartSeconds;
    isTimeOver = false;
}

std::string TimeController::Format(int minutes, int seconds) {
    std::string s = "0" + std::to_string(minutes) + ":";
    // Pads single digits, so 1 minute and 5 seconds read "01:05" and not "01:5".
    if (seconds < 10) s += "0";
    return s + std::to_string(seconds);
}
