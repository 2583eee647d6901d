/*
 * Settles a won level as soon as its screen is enabled, then waits for one of three buttons.
 * OnEnable works from the stored level number: it looks up the reward, fills in the time, unlocks
 * the next level and, outside coin mode, reports the completion and records time and stars. The
 * button handlers show the loading screen, set the time scale back to 1 and load a scene. What the
 * next scene should do is passed on through the stored level, the static replay flag or a player
 * pref.
 */
#include "gameplay/screens/LevelCompleteScript.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "analytics/Data.h"
#include "common/Show.h"
#include "common/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/kits/SceneLoaderKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/triggers/CounterUp.h"
#include "gameplay/triggers/TimeController.h"
#include "progress/Modes.h"
#include "progress/PrefsManager.h"

namespace {
constexpr int kLastLevel = 20;

void ClickSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->click);
}
}  // namespace

void LevelCompleteScript::Register() {
    ComponentRegistry::Register<LevelCompleteScript>("LevelCompleteScript")
        .Field("reward", &LevelCompleteScript::reward)
        .Field("timetocompleteLevel", &LevelCompleteScript::timetocompleteLevel)
        .Field("LOADING", &LevelCompleteScript::LOADING)
        .Field("nextbutton", &LevelCompleteScript::nextbutton)
        .Field("levelCompleteStars", &LevelCompleteScript::levelCompleteStars)
        .Method("NextButtonEvent", &LevelCompleteScript::NextButtonEvent)
        .Method("ReplayButtonEvent", &LevelCompleteScript::ReplayButtonEvent)
        .Method("OnNextClicked", &LevelCompleteScript::OnNextClicked);
}

// Drops a replay request left from an earlier round, so the flag is true again only after this
// screen's replay button.
void LevelCompleteScript::Start() { oneTimeInstantiate = false; }

void LevelCompleteScript::OnEnable() {
    const int level = PrefsManager::GetCurrentLevel();
    // From level 20 on there is no next level to offer. The button is just hidden here, not shown
    // again for lower levels.
    if (level >= kLastLevel) Show(nextbutton, false);
    reward = LevelManger::instance ? LevelManger::instance->RewardForStoredLevel() : 0;
    if (!Modes::CoinMode())
        Data::SendCompleteEvent(level, PrefsManager::GetCoinsValue(), PrefsManager::GetSelectedPlayerValue());
    if (timetocompleteLevel && LevelManger::instance && LevelManger::instance->selectPlayer) {
        if (auto* counter = LevelManger::instance->selectPlayer->GetComponentInChildren<CounterUp>(true))
            timetocompleteLevel->text = counter->timer;
    }
    // Unlocking happens in coin mode as well; the completion event and the stored result do not.
    UnlockNextLevel();
    if (!Modes::CoinMode()) RecordResult(level);
    if (SoundManager* sound = SoundManager::Instance) {
        sound->PlayAudio(sound->LevelComplete);
        sound->Stopresource2Audio();
        sound->SetVolume(0.6f);
    }
}

int LevelCompleteScript::Stars(float secondsLeft, float limit, int experienceEarned) {
    // Multiplying by three tests for a third of the clock without dividing: 40 s left of 120 gives
    // 120 >= 120 and earns the star, 39 s gives 117 and does not. A limit of 0, used when no clock
    // is known, earns no time star. The result lies between 1 and 3.
    return 1 + (limit > 0 && secondsLeft * 3.0f >= limit ? 1 : 0) + (experienceEarned > 0 ? 1 : 0);
}

// Gathers time, clock and experience from three places, each of which may be absent; an absent one
// counts as 0 and costs at most its star.
void LevelCompleteScript::RecordResult(int level) {
    LevelManger* lm = LevelManger::instance;
    CounterUp* counter = lm && lm->selectPlayer ? lm->selectPlayer->GetComponentInChildren<CounterUp>(true) : nullptr;
    // Whole seconds, the fraction cut off: 0 h, 2 min and 35.8 s give 155.
    const int seconds =
        counter ? counter->hourCount * 3600 + counter->minuteCount * 60 + static_cast<int>(counter->secondsCount) : 0;
    float left = 0, limit = 0;
    // Stopped (disabled) by the win, so looked for among the disabled too.
    if (auto* timer = FindObjectOfType<TimeController>(true)) {
        left = timer->timeToCompleteLevel;
        // The limits are listed by the manager's level index, not by the stored level number. An
        // index outside the list leaves limit at 0.
        int index = LevelManger::LevelIndexFor(level);
        if (index >= 0 && index < static_cast<int>(timer->timeToCompleteLevels.size()))
            limit = static_cast<float>(timer->timeToCompleteLevels[index]);
    }
    // Experience gained since the value the level manager noted in startExperience.
    const int earned = lm ? PrefsManager::GetExperiance() - lm->startExperience : 0;
    // A time below one second, or a missing counter, is recorded as 1 rather than 0.
    PrefsManager::RecordLevelResult(level, std::max(seconds, 1), Stars(left, limit, earned));
}

// Each level set has its own counter, and a win moves it by one step at most. With the counter at
// 5, winning level 5 makes it 6; winning level 5 again, or enabling this screen twice, fails the
// comparison and changes nothing.
void LevelCompleteScript::UnlockNextLevel() {
    const int level = PrefsManager::GetCurrentLevel();
    switch (PrefsManager::GetLevelMode()) {
        case 0:
            if (level >= PrefsManager::GetLevelLocking())
                PrefsManager::SetLevelLocking(Mathf::SaturatingAdd(PrefsManager::GetLevelLocking(), 1));
            break;
        case 1:
            if (level >= PrefsManager::GetSnowLevelLocking())
                PrefsManager::SetSnowLevelLocking(Mathf::SaturatingAdd(PrefsManager::GetSnowLevelLocking(), 1));
            break;
        case 2:
            if (level >= PrefsManager::GetDesertLevelLocking())
                PrefsManager::SetDesertLevelLocking(Mathf::SaturatingAdd(PrefsManager::GetDesertLevelLocking(), 1));
            break;
        default:
            Debug::LogWarning("LevelCompleteScript: unknown level set " + std::to_string(PrefsManager::GetLevelMode()) +
                              ", nothing unlocked");
    }
}

// Goes on to the following level. The new number has to be stored before the load, because the
// level is chosen by the stored number and not handed to the scene.
void LevelCompleteScript::NextButtonEvent() {
    Show(LOADING, true);
    Time::timeScale = 1.0f;
    PrefsManager::SetCurrentLevel(Mathf::SaturatingAdd(PrefsManager::GetCurrentLevel(), 1));
    Show(levelCompleteStars, false);
    ClickSound();
    if (AdsManager::Insatance) AdsManager::Insatance->HideBanner();
    SceneLoaderKit::LoadSceneUnder(LOADING, "SampleScene");
}

// Loads the same scene as the next button but leaves the level number as it is and raises
// oneTimeInstantiate for the spawner.
void LevelCompleteScript::ReplayButtonEvent() {
    Show(LOADING, true);
    Time::timeScale = 1.0f;
    PrefsManager::SetCurrentLevel(PrefsManager::GetCurrentLevel());
    oneTimeInstantiate = true;
    // Fetched before this object is switched off, then used for the load afterwards.
    GameObject* loading = LOADING.get();
    gameObject->SetActive(false);
    ClickSound();
    if (AdsManager::Insatance) AdsManager::Insatance->HideBanner();
    SceneLoaderKit::LoadSceneUnder(loading, "SampleScene");
}

// Despite its name this leads to the menu; NextButtonEvent is the one that advances the level.
void LevelCompleteScript::OnNextClicked() {
    ClickSound();
    Show(LOADING, true);
    Time::timeScale = 1.0f;
    SceneLoaderKit::LoadSceneUnder(LOADING, "MenuScene");
    // Must be 1 by the time ComingFromGameplayController checks it, 0.2 s after its start in the
    // menu scene.
    PlayerPrefs::SetInt(PrefsManager::comingFromLevelCompletion, 1);
    Show(levelCompleteStars, false);
}
