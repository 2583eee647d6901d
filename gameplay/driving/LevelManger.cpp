#include "gameplay/driving/LevelManger.h"

#include <string>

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
#include "menus/SoundManager.h"
#include "progress/PrefsManager.h"

namespace {
// 0.1 per frame against 50: float sums of 0.1 fall just short of 50 on the 500th frame.
constexpr float kCounterSlack = 1e-3f;
constexpr int kCoinModeLevelIndex = 19;
}  // namespace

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
    if (instance == this) instance = nullptr;
}

int LevelManger::LevelIndexFor(int levelNumber) {
    int index = levelNumber - 1;
    return index >= 21 ? 0 : index;
}

void LevelManger::Start() {
    // The chosen train; a stored index the scene has no train for drives train 0.
    int trainIndex = PrefsManager::GetSelectedPlayerValue();
    if (trainIndex < 0 || trainIndex >= static_cast<int>(Players.size()) || !Players[trainIndex]) {
        Debug::LogWarning("LevelManger: no train with index " + std::to_string(trainIndex) + ", driving train 0");
        trainIndex = 0;
    }
    if (Players.empty() || !Players[0]) {
        Debug::LogError("LevelManger: the scene has no trains");
        return;
    }
    selectPlayer = Players[trainIndex];
    if (trainIndex != 0) {
        selectPlayer->SetActive(true);
        Players[0]->SetActive(false);
    }
    coincounter = 0;

    int index;
    bool coinMode = PrefsManager::GetGameMode() == "Free";
    if (coinMode) {
        index = kCoinModeLevelIndex;
    } else {
        currentLevel = LevelIndexFor(PrefsManager::GetCurrentLevel());
        index = currentLevel;
    }
    // A stored level the scene has no level for plays the first level.
    int count = static_cast<int>(std::min(Levels.size(), playerposition.size()));
    if (index < 0 || index >= count || !Levels[index] || !playerposition[index]) {
        Debug::LogWarning("LevelManger: no level with index " + std::to_string(index) + ", playing the first level");
        index = 0;
        if (!coinMode) currentLevel = 0;
    }
    if (count == 0) {
        Debug::LogError("LevelManger: the scene has no levels");
        return;
    }
    Levels[index]->SetActive(true);
    if (auto* train = selectPlayer->GetComponent<TrainManager>()) {
        train->Spline = playerposition[index];
        train->setup();
    }
    if (coinMode && PrefsManager::GetCoinMode() == 1) {
        if (cointoshow) cointoshow->SetActive(true);
        if (allCoins) allCoins->SetActive(true);
    }
    if (text_exp) text_exp->text = std::to_string(PrefsManager::GetExperiance());
}

void LevelManger::Update() {
    time += Time::deltaTime;
    if (time > PauseTime) {
        if (CurrentLimit > SpeedLimit)
            --CurrentLimit;
        else if (CurrentLimit < SpeedLimit)
            ++CurrentLimit;
        time = 0.0f;
    }
    auto* train = selectPlayer ? selectPlayer->GetComponent<TrainManager>() : nullptr;
    if (!train) return;
    float speed = train->Speed;
    int shown = Mathf::RoundToInt(speed * static_cast<float>(CurrentLimit) / 25.0f);
    GameHandler* cab = GameHandler::Instance;
    if (cab && cab->sliderSpeed && cab->sliderSpeed->value() < 5.0f) shown = Mathf::RoundToInt(speed);
    if (text_CurrentSpeed) text_CurrentSpeed->text = std::to_string(shown);
    ChangeCurrentSpeed(shown);
}

void LevelManger::ChangeCurrentSpeed(int currentspeed) {
    if (text_CurrentSpeed) text_CurrentSpeed->color = SpeedLimit >= currentspeed ? Color::white() : Color::red();
    SoundManager* sound = SoundManager::Instance;
    auto play = [&](int option, AudioClip* clip) {
        if (alreadyOption == option) return;
        if (sound) sound->PlayAudioOnSecondResource(clip);
        alreadyOption = option;
    };
    if (currentspeed >= 9 && currentspeed <= 25)
        play(1, sound ? sound->TrainSlow : nullptr);
    else if (currentspeed >= 26)
        play(2, sound ? sound->TrainFast : nullptr);
    else if (currentspeed >= 1 && currentspeed <= 7)
        play(0, sound ? sound->idleSound : nullptr);
    if (currentspeed != 0) ManageSpeed(currentspeed);
}

void LevelManger::ManageSpeed(int currentspeed) {
    int experience = PrefsManager::GetExperiance();
    bool gained = false, lost = false;
    if (currentspeed < SpeedLimit) {
        timeexp += 0.1f;
        if (timeexp >= experianceTime - kCounterSlack) {
            timeexp = 0.0f;
            experience += 5;
            gained = true;
        }
    } else {
        timeexpMins += 0.1f;
        if (timeexpMins >= experianceTime - kCounterSlack) {
            timeexpMins = 0.0f;
            if (experience >= 6) {
                experience -= 5;
                lost = true;
            }
        }
    }
    if (!gained && !lost) return;
    PrefsManager::SetExperiance(experience);
    if (text_exp) text_exp->text = std::to_string(experience);
    if (gained) {
        if (xpplus) xpplus->gameObject->SetActive(true);
        Invoke(&LevelManger::MakeUnActive, 3.0f);
    } else {
        if (xpMins) xpMins->gameObject->SetActive(true);
        Invoke(&LevelManger::MakeUnActiveMins, 3.0f);
    }
}

void LevelManger::AddCoins(int coin) {
    coincounter += coin;
    if (!cointoshow || cointoshow->transform->childCount() == 0) return;
    if (auto* label = cointoshow->transform->GetChild(0)->gameObject->GetComponent<Text>())
        label->text = std::to_string(coincounter);
}

void LevelManger::ChangeSpeedLimit(int limit) {
    SpeedLimit = limit;
    if (Text_SpeedLimit) Text_SpeedLimit->text = std::to_string(limit);
}

void LevelManger::CallLevelComplete() {
    if (UIManagerObject::instance) UIManagerObject::instance->ShowLevelCompleteAfter(9.0f);
}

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

void LevelManger::ResetPlayer() {
    if (!selectPlayer) return;
    Transform* t = selectPlayer->transform;
    t->SetPosition(t->position() + Vector3(0, 5, 0));
    t->SetRotation(Quaternion::Euler(0, t->eulerAngles().y, 0));
}

void LevelManger::RemoveAudioSource() {
    if (auto* s = GetComponent<AudioSource>()) s->SetEnabled(false);
}

void LevelManger::MakeUnActive() {
    if (xpplus) xpplus->gameObject->SetActive(false);
}

void LevelManger::MakeUnActiveMins() {
    if (xpMins) xpMins->gameObject->SetActive(false);
}
