/*
 * Switches the panels over the driving view and is the gate through which a level's ending passes.
 * An ending request first claims ending_ through TakeEnding, and only then does an Invoke show its
 * screen after the given delay. Freezing works through Time::timeScale: the objective panel, the
 * pause menu and the two losing screens set it to 0, and the ways out of them set it back to 1.
 * Start publishes the object as instance for other components, and the scene changes run under the
 * Loading panel.
 */
#include "gameplay/screens/UIManagerObject.h"

#include "ads/AdsManager.h"
#include "analytics/AppmetricaAnalytics.h"
#include "analytics/ByteBrewCustom.h"
#include "analytics/Data.h"
#include "analytics/firebasecall.h"
#include "common/Show.h"
#include "common/SoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/KeyBindings.h"
#include "engine/kits/SceneLoaderKit.h"
#include "engine/sdk/AnalyticsTypes.h"
#include "engine/sdk/IProgressionAnalytics.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/screens/PromptHint.h"
#include "gameplay/triggers/CounterUp.h"
#include "gameplay/triggers/TimeController.h"
#include "progress/Modes.h"
#include "progress/PrefsManager.h"

namespace {
// The coin level's own entry, as the level controller and the objectives use it.
constexpr int kCoinModeStatement = 19;
// Sent as the level number in the fail event of a coin run, in place of the saved current level.
constexpr int kCoinModeFailLevel = 25;
constexpr float kPauseFreezeDelay = 0.05f;
constexpr const char* kMenuScene = "MenuScene";
constexpr const char* kGameplayScene = "SampleScene";

}  // namespace

// The position in the returned list is the level index that ShowStatment looks up, so the order
// matters. There are twenty entries; the coin text fills indices 17 to 19, and kCoinModeStatement
// points at the last of them.
std::vector<std::string> UIManagerObject::DefaultObjectiveText() {
    const std::string load = "Get behind the wheels and load the cars to the trailor truck.";
    const std::string transport = "Another Driving job ? Transport loaded cars to the destination.";
    const std::string unload = "Get behind the wheels and unloads the cars from the trailor truck.";
    const std::string forklift = "Another job ? Load Cars on Trailor truck using Forklift.";
    const std::string unloadForklift = "UnLoad Cars from Trailor truck using Forklift.";
    const std::string toTruck = "Get behind the wheels and transport the cars to the trailor truck.";
    const std::string coins = " Collect coins while practicing your driving skills and dont let loaded cars fell down.";
    return {load,     transport, unload,   forklift, transport, unloadForklift, toTruck,  forklift, toTruck, forklift,
            forklift, forklift,  forklift, forklift, forklift,  forklift,       forklift, coins,    coins,   coins};
}

// The strings are the names that scene data and bound controls go by, odd spellings included, so
// renaming a C++ member must not change its string.
void UIManagerObject::Register() {
    ComponentRegistry::Register<UIManagerObject>("UIManagerObject")
        .Field("rcc_canvas", &UIManagerObject::rcc_canvas)
        .Field("ObjectivePanel", &UIManagerObject::ObjectivePanel)
        .Field("objectiveText", &UIManagerObject::objectiveText)
        .Field("pauseMenu", &UIManagerObject::pauseMenu)
        .Field("levelCompleteMenu", &UIManagerObject::levelCompleteMenu)
        .Field("levelFailMenu", &UIManagerObject::levelFailMenu)
        .Field("LevelfailSetment", &UIManagerObject::LevelfailSetment)
        .Field("timeupsDialog", &UIManagerObject::timeupsDialog)
        .Field("ContinuePannel", &UIManagerObject::ContinuePannel)
        .Field("Loading", &UIManagerObject::Loading)
        .Field("fade", &UIManagerObject::fade)
        .Field("levelCompleteStars", &UIManagerObject::levelCompleteStars)
        .Field("statment", &UIManagerObject::statment)
        .Field("currLevel", &UIManagerObject::currLevel)
        .Field("ObjectiveText", &UIManagerObject::ObjectiveText)
        .Method("ShowPauseMenu", &UIManagerObject::ShowPauseMenu)
        .Method("HidePauseMenu", &UIManagerObject::HidePauseMenu)
        .Method("RedirectHome", &UIManagerObject::RedirectHome)
        .Method("RedirectToHome", &UIManagerObject::RedirectToHome)
        .Method("ReplayButtonEvent", &UIManagerObject::ReplayButtonEvent)
        .Method("ShowStatment", &UIManagerObject::ShowStatment)
        .Method("DisableObjectivePanel", &UIManagerObject::DisableObjectivePanel)
        .Method("ShowDialog", &UIManagerObject::ShowDialog)
        .Method("ShowContinue", &UIManagerObject::ShowContinue)
        .Method("HideContinue", &UIManagerObject::HideContinue)
        .Method("Reset", &UIManagerObject::Reset)
        .Method("HideLevelComplete", &UIManagerObject::HideLevelComplete)
        .Method("ShowGamePlay", &UIManagerObject::ShowGamePlay)
        .Method("HideGamePlay", &UIManagerObject::HideGamePlay)
        .Method("ShowLevelCompleteAfter", &UIManagerObject::ShowLevelCompleteAfter)
        .Method("ShowTimeUpAfter", &UIManagerObject::ShowTimeUpAfter);
}

// The time scale outlives a scene, so a level entered after a frozen screen has to set it back to
// 1 itself.
void UIManagerObject::OnEnable() {
    Time::timeScale = 1.0f;
    ShowGamePlay();
}

void UIManagerObject::Start() {
    instance = this;
    currLevel = PrefsManager::GetCurrentLevel();
    // Pausing turns the listener's volume to 0 and ReplayButtonEvent does not turn it up again, so
    // each level start applies the player's saved setting.
    AudioListener::SetVolume(PrefsManager::GetSound());
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayAudio(sound->BgSound);
        sound->SetVolume(0.3f);
    }
    if (AdsManager::Insatance) AdsManager::Insatance->ShowBanner();
    ReportProgression(ProgressionStatus::Start, "Start");
}

void UIManagerObject::OnDestroy() {
    // Clears the pointer only while it still names this object, so a late destruction cannot wipe
    // out a successor that has already registered itself.
    if (instance == this) instance = nullptr;
}

// Sends one step of the level to four services, each with its own wording. For mode "1", level 3
// and what "Fail", the progression service gets "Mode 1 Level 3" and the last event is named
// "Fail_1_Level_3". That last one is skipped when firebasecall has no instance.
void UIManagerObject::ReportProgression(ProgressionStatus status, const std::string& what) {
    const std::string mode = PrefsManager::GetGameMode();
    const std::string level = std::to_string(PrefsManager::GetCurrentLevel());
    SdkServices::Progression()->ProgressionEvent(status, "Mode " + mode + " Level " + level);
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, {"Mode_" + mode, "Level_" + level, what});
    ByteBrewCustom::LevelProgressionCustomEvent("Mode_" + mode, what, PrefsManager::GetCurrentLevel());
    if (firebasecall* remote = firebasecall::Instance) remote->Event(what + "_" + mode + "_Level_" + level);
}

void UIManagerObject::ClickSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->click);
}

void UIManagerObject::ShowGamePlay() { Show(rcc_canvas, true); }

void UIManagerObject::HideGamePlay() { Show(rcc_canvas, false); }

// The coin mode has a fixed entry; other modes derive theirs from the saved level through the
// level controller's index rule. An index outside the list is logged and replaced by 0.
void UIManagerObject::ShowStatment() {
    int index = Modes::CoinMode() ? kCoinModeStatement : LevelManger::LevelIndexFor(PrefsManager::GetCurrentLevel());
    if (index < 0 || index >= static_cast<int>(ObjectiveText.size())) {
        Debug::LogWarning("UIManagerObject: no mission statement for index " + std::to_string(index) +
                          ", showing the first level's");
        index = 0;
    }
    // Index 0 does not exist in an empty list either, so that case opens the panel with blank text
    // instead of reading past the end.
    ShowDialog(ObjectiveText.empty() ? std::string() : ObjectiveText[index]);
}

void UIManagerObject::ShowDialog(const std::string& objectiveStatment) {
    // A text naming cab actions ("{brake}", the controls help) names their keys bound now.
    if (objectiveText) objectiveText->text = PromptHint::Words(objectiveStatment, KeyBindings::gamepadInUse);
    // The game stands still behind the panel until DisableObjectivePanel sets the scale back to 1
    // and shows the controls again.
    Time::timeScale = 0.0f;
    Show(ObjectivePanel, true);
    HideGamePlay();
}

void UIManagerObject::DisableObjectivePanel() {
    Time::timeScale = 1.0f;
    Show(ObjectivePanel, false);
    ShowGamePlay();
}

void UIManagerObject::ShowPauseMenu() {
    Show(pauseMenu, true);
    ClickSound();
    AudioListener::SetVolume(0.0f);
    HideGamePlay();
    // The freeze is a separate delayed step, so the game runs on for 0.05 s after the menu opens.
    // Whoever leaves the menu must go through Unfreeze, which also cancels a freeze still waiting.
    Invoke(&UIManagerObject::ChangeTimeScale, kPauseFreezeDelay);
}

void UIManagerObject::ChangeTimeScale() { Time::timeScale = 0.0f; }

void UIManagerObject::Unfreeze() {
    // Leaving the pause screen inside its freeze delay must not be followed by the freeze: it would
    // fire while the next scene loads and leave it at time scale 0.
    CancelInvoke(&UIManagerObject::ChangeTimeScale);
    Time::timeScale = 1.0f;
}

void UIManagerObject::HidePauseMenu() {
    Unfreeze();
    Show(pauseMenu, false);
    // Undoes the mute of ShowPauseMenu with the saved setting, not with full volume.
    AudioListener::SetVolume(PrefsManager::GetSound());
    ClickSound();
    ShowGamePlay();
}

// The first caller gets true and its ending is kept; later ones get false and change nothing.
// Callers schedule their screen only on true, because ending_ is what keeps a crash just after a
// completed level from bringing up the fail screen as well. The text in what serves the log only.
bool UIManagerObject::TakeEnding(Ending ending, const std::string& what) {
    if (ending_ != Ending::None) {
        Debug::Log("UIManagerObject: the level has ended already (" +
                   std::string(ending_ == Ending::Won ? "complete" : "failed") + "), " + what + " refused");
        return false;
    }
    ending_ = ending;
    return true;
}

void UIManagerObject::ShowLevelCompleteAfter(float time) {
    // Two completions (the coin level's last coin, then its station) show one screen.
    if (ending_ == Ending::Won) {
        Debug::Log("UIManagerObject: the level is already complete");
        return;
    }
    // A repeated win has been dealt with above, so a refusal here means that the level was lost
    // first.
    if (TakeEnding(Ending::Won, "completion")) Invoke(&UIManagerObject::ShowLevelComplete, time);
}

void UIManagerObject::ShowLevelComplete() {
    // A won level no longer runs out of time (the station stop turns the countdown off itself).
    if (auto* timer = FindObjectOfType<TimeController>()) timer->SetEnabled(false);
    Show(fade, false);
    Show(levelCompleteMenu, true);
    HideGamePlay();
    if (LevelManger* level = LevelManger::instance; level && level->selectPlayer) {
        // The time scale is left alone here, unlike in LevelFail and ShowTimeUps, so the upward
        // clock needs its own flag to stop at the time taken.
        if (auto* counter = level->selectPlayer->GetComponentInChildren<CounterUp>(true)) counter->stopTimer = true;
    }
    ReportProgression(ProgressionStatus::Complete, "Complete");
}

// Claims the ending before touching anything, so a refused failure cannot overwrite the statement
// of an earlier one. The fail event goes out at once, while the progression report waits for
// LevelFail and the screen.
void UIManagerObject::ShowLevelFailAfter(float time, const std::string& LevelFailStatment) {
    if (!TakeEnding(Ending::Lost, "\"" + LevelFailStatment + "\"")) return;
    // Kept in a field because the delayed LevelFail takes no argument and reads the text when it
    // fires.
    statment = LevelFailStatment;
    Invoke(&UIManagerObject::LevelFail, time);
    Data::SendFailEvent(Modes::CoinMode() ? kCoinModeFailLevel : PrefsManager::GetCurrentLevel(),
                        PrefsManager::GetGameMode(), LevelFailStatment);
}

void UIManagerObject::LevelFail() {
    Show(levelFailMenu, true);
    if (LevelfailSetment) LevelfailSetment->text = statment;
    // Frozen only now, not when the failure was asked for, so the game keeps moving during the
    // delay.
    Time::timeScale = 0.0f;
    HideGamePlay();
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayAudio(sound->levelFail);
        sound->Stopresource2Audio();
        sound->SetVolume(0.6f);
    }
    ReportProgression(ProgressionStatus::Fail, "Fail");
}

// Running out of time counts as Lost, so a completion that comes during the delay is refused. It
// has its own dialog and, unlike ShowLevelFailAfter, takes no statement and sends no fail event.
void UIManagerObject::ShowTimeUpAfter(float time) {
    if (TakeEnding(Ending::Lost, "time up")) Invoke(&UIManagerObject::ShowTimeUps, time);
}

void UIManagerObject::ShowTimeUps() {
    Show(timeupsDialog, true);
    Time::timeScale = 0.0f;
    HideGamePlay();
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayAudio(sound->levelFail);
        sound->Stopresource2Audio();
    }
}

void UIManagerObject::RedirectHome() {
    Show(Loading, true);
    // Must come before the scene load: it restores normal time and drops a pause freeze that could
    // otherwise fire during loading.
    Unfreeze();
    if (AdsManager::Insatance) AdsManager::Insatance->HideBanner();
    if (SoundManager* sound = SoundManager::Instance) sound->Stopresource2Audio();
    ClickSound();
    SceneLoaderKit::LoadSceneUnder(Loading, kMenuScene);
    Show(levelCompleteStars, false);
}

// Leads to the same menu scene as RedirectHome, but leaves the banner and the second audio source
// as they are.
void UIManagerObject::RedirectToHome() {
    Unfreeze();
    Show(Loading, true);
    SceneLoaderKit::LoadSceneUnder(Loading, kMenuScene);
    Show(levelCompleteStars, false);
    ClickSound();
}

// Loads the gameplay scene afresh. The level to play is not passed along: Start reads it from the
// saved progress again.
void UIManagerObject::ReplayButtonEvent() {
    Show(Loading, true);
    Unfreeze();
    ClickSound();
    if (AdsManager::Insatance) AdsManager::Insatance->HideBanner();
    SceneLoaderKit::LoadSceneUnder(Loading, kGameplayScene);
}

void UIManagerObject::ShowContinue() { Show(ContinuePannel, true); }

void UIManagerObject::HideContinue() { Show(ContinuePannel, false); }

// Clearing ending_ is what lets the continued run be won or lost again. The countdown and the
// driving controls are not touched here; they have their own calls,
// TimeController::starton_failtime and ShowGamePlay.
void UIManagerObject::Reset() {
    ending_ = Ending::None;  // the coin run goes on
    Show(levelFailMenu, false);
    Time::timeScale = 1.0f;
}

void UIManagerObject::HideLevelComplete() { Show(levelCompleteMenu, false); }
