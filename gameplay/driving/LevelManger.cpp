/*
 * Sets up a driving run from the stored choices: Start switches on one train and one level, ties
 * the train to that level's track and resets the counters, and Update then turns the train's speed
 * into the number the player sees. That number, not the raw speed, drives the text colour, the
 * engine sound and the experience gained or lost. SpeedLimit is the target and CurrentLimit
 * follows it step by step, so the read-out shifts gradually after a change. The lists of trains,
 * levels and tracks have to be filled in before Start.
 */
#include "gameplay/driving/LevelManger.h"

#include <string>

#include "common/Show.h"
#include "common/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SplineTrack.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/screens/UIManagerObject.h"
#include "progress/Modes.h"
#include "progress/PrefsManager.h"

namespace {
// Float sums of frame times and of 0.1 fall just short of their threshold on the frame that should
// reach it (15 frames of 1/60 s against 0.25, 500 steps of 0.1 against 50).
constexpr float kCounterSlack = 1e-3f;
// Coin mode plays the twentieth entry of Levels, whatever level is stored.
constexpr int kCoinModeLevelIndex = 19;
constexpr int kLastPlayableIndex = 20;  // a level number past 21 plays the first level
constexpr float kLevelCompleteDelay = 9.0f;
constexpr float kReadOutScale = 25.0f;      // a train speed of 25 reads as the current limit
constexpr float kPlainReadOutBelow = 5.0f;  // throttle values that show the plain speed
constexpr int kSlowBandFrom = 9, kSlowBandTo = 25, kFastBandFrom = 26;
constexpr int kIdleBandFrom = 1, kIdleBandTo = 7;
constexpr float kCounterStep = 0.1f;  // per frame, not per second
constexpr int kExperienceStep = 5;
// A loss takes 5, so 6 is the smallest stored experience that still leaves 1.
constexpr int kLeastExperienceToLose = 6;
constexpr float kNoticeSeconds = 3.0f;
constexpr float kResetLift = 5.0f;
enum EngineSound { kIdle = 0, kSlow = 1, kFast = 2 };  // the values of alreadyOption
}  // namespace

// startExperience is not registered here; Start fills it from the stored experience on every run.
void LevelManger::Register() {
    ComponentRegistry::Register<LevelManger>("LevelManger")
        .Field("Levels", &LevelManger::Levels)
        .Field("Players", &LevelManger::Players)
        .Field("reward", &LevelManger::reward)
        .Field("selectPlayer", &LevelManger::selectPlayer)
        .Field("playerposition", &LevelManger::playerposition)
        .Field("currentLevel", &LevelManger::currentLevel)
        .Field("Text_SpeedLimit", &LevelManger::Text_SpeedLimit)
        .Field("text_CurrentSpeed", &LevelManger::text_CurrentSpeed)
        .Field("text_exp", &LevelManger::text_exp)
        .Field("experiancedown", &LevelManger::experiancedown)
        .Field("xpplus", &LevelManger::xpplus)
        .Field("xpMins", &LevelManger::xpMins)
        .Field("SpeedLimit", &LevelManger::SpeedLimit)
        .Field("cointoshow", &LevelManger::cointoshow)
        .Field("allCoins", &LevelManger::allCoins)
        .Field("mainCamera", &LevelManger::mainCamera)
        .Field("coincounter", &LevelManger::coincounter)
        .Field("time", &LevelManger::time)
        .Field("PauseTime", &LevelManger::PauseTime)
        .Field("CurrentLimit", &LevelManger::CurrentLimit)
        .Field("experianceTime", &LevelManger::experianceTime)
        .Field("timeexp", &LevelManger::timeexp)
        .Field("timeexpMins", &LevelManger::timeexpMins)
        .Field("alreadyOption", &LevelManger::alreadyOption)
        .Method("AddCoins", &LevelManger::AddCoins)
        .Method("ChangeSpeedLimit", &LevelManger::ChangeSpeedLimit)
        .Method("CallLevelComplete", &LevelManger::CallLevelComplete)
        .Method("ResetPlayer", &LevelManger::ResetPlayer)
        .Method("RemoveAudioSource", &LevelManger::RemoveAudioSource)
        .Method("MakeUnActive", &LevelManger::MakeUnActive)
        .Method("MakeUnActiveMins", &LevelManger::MakeUnActiveMins);
}

void LevelManger::Awake() { instance = this; }

void LevelManger::OnDestroy() {
    // Cleared only while it still points here, so a controller that has already taken over stays
    // reachable.
    if (instance == this) instance = nullptr;
}

// Level numbers start at 1 and indices at 0: level 21 gives 20, while level 22 gives 21 and goes
// back to 0. A number below 1 gives a negative index, which Start catches with its own range
// check.
int LevelManger::LevelIndexFor(int levelNumber) {
    int index = levelNumber - 1;
    return index > kLastPlayableIndex ? 0 : index;
}

// The train is settled before the level because the level's track is handed to it near the end. A
// step with no fallback left returns early, so the steps after it can rely on selectPlayer and on
// a valid index.
void LevelManger::Start() {
    // The chosen train; a stored index the scene has no train for drives train 0.
    int trainIndex = PrefsManager::GetSelectedPlayerValue();
    if (trainIndex < 0 || trainIndex >= static_cast<int>(Players.size()) || !Players[trainIndex]) {
        Debug::LogWarning("LevelManger: no train with index " + std::to_string(trainIndex) + ", driving train 0");
        trainIndex = 0;
    }
    // The fallback itself may be missing. Without a train 0 nothing further runs, even when
    // another train was chosen, and no level is switched on.
    if (Players.empty() || !Players[0]) {
        Debug::LogError("LevelManger: the scene has no trains");
        return;
    }
    selectPlayer = Players[trainIndex];
    // Train 0 is not switched on here, so the scene has to hold it active and the other trains
    // inactive.
    if (trainIndex != 0) {
        selectPlayer->SetActive(true);
        Players[0]->SetActive(false);
    }
    coincounter = 0;
    timeexp = timeexpMins = 0.0f;  // every run counts from the stored experience afresh
    startExperience = PrefsManager::GetExperiance();
    // The sound player outlives the scene: the engine sound of the run before (a replay from the
    // pause menu) would loop on until this run's read-out reached a band.
    alreadyOption = kIdle;
    if (SoundManager* sound = SoundManager::Instance) sound->Stopresource2Audio();

    int index;
    bool coinMode = Modes::CoinMode();
    if (coinMode) {
        index = kCoinModeLevelIndex;
    } else {
        const int stored = PrefsManager::GetCurrentLevel();
        currentLevel = LevelIndexFor(stored);
        index = currentLevel;
        // The other readers of the stored level map it the same way; this says so once per level.
        if (stored - 1 > kLastPlayableIndex)
            Debug::LogWarning("LevelManger: no level " + std::to_string(stored) + ", playing the first level");
    }
    // A stored level the scene has no level for plays the first level.
    int count = static_cast<int>(std::min(Levels.size(), playerposition.size()));
    // count is the length of the shorter list, so an index below it is valid in both Levels and
    // playerposition.
    if (count == 0 || !Levels[0]) {
        Debug::LogError("LevelManger: the scene has no levels");
        return;
    }
    // Catches a stored level 0 (index -1), coin mode's index 19 in a scene with fewer levels, and
    // empty entries.
    if (index < 0 || index >= count || !Levels[index]) {
        Debug::LogWarning("LevelManger: no level with index " + std::to_string(index) + ", playing the first level");
        index = 0;
        // currentLevel follows the level really played, except in coin mode, which leaves the
        // field alone.
        if (!coinMode) currentLevel = 0;
    }
    // A level's objects, its track among them, may be built only as it becomes active.
    Levels[index]->SetActive(true);
    // The track can be tested only now that the level is active. If it is missing, the level just
    // switched on goes off again, so that it does not stay active beside the first one.
    if (!playerposition[index] && index != 0) {
        Debug::LogWarning("LevelManger: level with index " + std::to_string(index) +
                          " has no track, playing the first level");
        Levels[index]->SetActive(false);
        index = 0;
        if (!coinMode) currentLevel = 0;
        Levels[0]->SetActive(true);
    }
    if (!playerposition[index]) {
        Debug::LogError("LevelManger: the first level has no track");
        return;
    }
    // The track is assigned first so that it is already in Spline when setup() runs.
    if (auto* train = selectPlayer->GetComponent<TrainManager>()) {
        train->Spline = playerposition[index];
        train->setup();
    }
    if (coinMode && PrefsManager::GetCoinMode() == 1) {
        Show(cointoshow, true);
        Show(allCoins, true);
    }
    if (text_exp) text_exp->text = std::to_string(PrefsManager::GetExperiance());
}

void LevelManger::Update() {
    time += Time::deltaTime;
    // Moves the limit by one each quarter of a second with the default PauseTime, so a change from
    // 20 to 30 takes about 2.5 s. The timer restarts at zero, and whatever the last frame ran over
    // is dropped.
    if (time >= PauseTime - kCounterSlack) {
        if (CurrentLimit > SpeedLimit)
            --CurrentLimit;
        else if (CurrentLimit < SpeedLimit)
            ++CurrentLimit;
        time = 0.0f;
    }
    auto* train = selectPlayer ? selectPlayer->GetComponent<TrainManager>() : nullptr;
    // Without a train the limit still moves, but nothing is shown, sounded or earned.
    if (!train) return;
    int shown = ReadOut(train->Speed);
    if (text_CurrentSpeed) text_CurrentSpeed->text = std::to_string(shown);
    ChangeCurrentSpeed(shown);
}

// With a current limit of 20, speed 25 reads 20 and speed 50 reads 40. While the throttle is below
// 5 the factor is left out, so speed 10 reads 10 instead of 8. Without a cab or a throttle slider
// the scaled figure is used.
int LevelManger::ReadOut(float speed) const {
    GameHandler* cab = GameHandler::Instance;
    if (cab && cab->sliderSpeed && cab->sliderSpeed->value() < kPlainReadOutBelow) return Mathf::RoundToInt(speed);
    return Mathf::RoundToInt(speed * static_cast<float>(CurrentLimit) / kReadOutScale);
}

// The colour is judged against SpeedLimit, the target, while the read-out is scaled by
// CurrentLimit. When the limit drops from 30 to 20, a train at speed 25 reads 30 and turns red at
// once, then goes white when the read-out has come down to 20.
void LevelManger::ChangeCurrentSpeed(int currentspeed) {
    if (text_CurrentSpeed) text_CurrentSpeed->color = SpeedLimit >= currentspeed ? Color::white() : Color::red();
    SoundManager* sound = SoundManager::Instance;
    // This runs every frame, so a clip is started only when the band changes; otherwise it would
    // begin again each frame. The new band is noted even when there is no sound player.
    auto play = [&](int option, AudioClip* clip) {
        if (alreadyOption == option) return;
        if (sound) sound->PlayAudioOnSecondResource(clip);
        alreadyOption = option;
    };
    // 0 and 8 change nothing, so the idle sound plays only after the train was in a band.
    if (currentspeed >= kSlowBandFrom && currentspeed <= kSlowBandTo)
        play(kSlow, sound ? sound->TrainSlow : nullptr);
    else if (currentspeed >= kFastBandFrom)
        play(kFast, sound ? sound->TrainFast : nullptr);
    else if (currentspeed >= kIdleBandFrom && currentspeed <= kIdleBandTo)
        play(kIdle, sound ? sound->idleSound : nullptr);
    // A frozen game (a prompt, a screen) earns and loses nothing: its frames are not driven.
    if (currentspeed != 0 && Time::timeScale > 0.0f) ManageSpeed(currentspeed);
}

// Takes the read-out of one driven frame. Steps of 0.1 reach 50 after 500 frames, about 8.3 s at
// 60 frames a second. The two counters are separate: crossing the limit halts one without clearing
// it. A read-out equal to the limit counts towards the loss.
void LevelManger::ManageSpeed(int currentspeed) {
    int experience = PrefsManager::GetExperiance();
    bool gained = false, lost = false;
    if (currentspeed < SpeedLimit) {
        timeexp += kCounterStep;
        if (timeexp >= experianceTime - kCounterSlack) {
            timeexp = 0.0f;
            gained = true;
        }
    } else {
        timeexpMins += kCounterStep;
        if (timeexpMins >= experianceTime - kCounterSlack) {
            // The count restarts even when there is too little experience to take from, so the
            // next possible loss is a full stretch away.
            timeexpMins = 0.0f;
            if (experience >= kLeastExperienceToLose) lost = true;
        }
    }
    if (!gained && !lost) return;
    PrefsManager::AddExperiance(gained ? kExperienceStep : -kExperienceStep);
    // Read back after the change, so the label shows what is really stored.
    experience = PrefsManager::GetExperiance();
    if (text_exp) text_exp->text = std::to_string(experience);
    if (gained) {
        Show(xpplus, true);
        Invoke(&LevelManger::MakeUnActive, kNoticeSeconds);
    } else {
        Show(xpMins, true);
        Invoke(&LevelManger::MakeUnActiveMins, kNoticeSeconds);
    }
}

void LevelManger::AddCoins(int coin) {
    // The total is kept even when there is no label to show it, and it stops at the end of the int
    // range instead of wrapping round.
    coincounter = Mathf::SaturatingAdd(coincounter, coin);
    if (!cointoshow || cointoshow->transform->childCount() == 0) return;
    // The label is expected on the first child of cointoshow.
    if (auto* label = cointoshow->transform->GetChild(0)->gameObject->GetComponent<Text>())
        label->text = std::to_string(coincounter);
}

// The label and the target change at once; Update then walks CurrentLimit towards the new value.
void LevelManger::ChangeSpeedLimit(int limit) {
    SpeedLimit = limit;
    if (Text_SpeedLimit) Text_SpeedLimit->text = std::to_string(limit);
}

void LevelManger::CallLevelComplete() {
    if (UIManagerObject::instance) UIManagerObject::instance->ShowLevelCompleteAfter(kLevelCompleteDelay);
}

// Level 1 pays reward[0]. An empty list pays 0 and skips the fallback, which needs a first entry.
int LevelManger::RewardForStoredLevel() const {
    if (reward.empty()) return 0;
    int index = PrefsManager::GetCurrentLevel() - 1;
    if (index < 0 || index >= static_cast<int>(reward.size())) {
        Debug::LogWarning("LevelManger: no reward for level " + std::to_string(index + 1) +
                          ", paying the first level's");
        index = 0;
    }
    return reward[index];
}

// Raises the train by 5 units and sets it upright: pitch and roll go to zero while the heading
// stays.
void LevelManger::ResetPlayer() {
    if (!selectPlayer) return;
    Transform* t = selectPlayer->transform;
    t->SetPosition(t->position() + Vector3(0, kResetLift, 0));
    t->SetRotation(Quaternion::Euler(0, t->eulerAngles().y, 0));
}

// Only disables the source; the component stays attached.
void LevelManger::RemoveAudioSource() {
    if (auto* s = GetComponent<AudioSource>()) s->SetEnabled(false);
}

void LevelManger::MakeUnActive() { Show(xpplus, false); }

void LevelManger::MakeUnActiveMins() { Show(xpMins, false); }
