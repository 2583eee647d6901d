/*
 * Pays the reward the moment the screen is enabled and then merely acts out the payment. OnEnable
 * adds the coins, takes a snapshot of three numbers and schedules the stars and the count, so
 * leaving early costs the player no coins. Count ticks through the snapshot in label order and
 * finally reveals the buttons. DoubleReward, reached from a button or a granted ad reward, pays
 * the same amount once more.
 */
#include "gameplay/screens/MoneyCounterAdd.h"

#include <string>

#include "analytics/Data.h"
#include "common/Show.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "progress/PrefsManager.h"

namespace {
constexpr float kStarsDelay = 0.5f;
constexpr float kCountDelay = 3.0f;
constexpr int kExperienceSteps = 3;
constexpr int kCoinSteps = 30;
}  // namespace

void MoneyCounterAdd::Register() {
    ComponentRegistry::Register<MoneyCounterAdd>("MoneyCounterAdd")
        .Field("rate", &MoneyCounterAdd::rate)
        .Field("coinsSource", &MoneyCounterAdd::coinsSource)
        .Field("coinsCountSound", &MoneyCounterAdd::coinsCountSound)
        .Field("rewradMoneyText", &MoneyCounterAdd::rewradMoneyText)
        .Field("addCointList", &MoneyCounterAdd::addCointList)
        .Field("numOfiteration", &MoneyCounterAdd::numOfiteration)
        .Field("tempMoney", &MoneyCounterAdd::tempMoney)
        .Field("startsObj", &MoneyCounterAdd::startsObj)
        .Field("AllButton", &MoneyCounterAdd::AllButton)
        .Field("DoubleRewardBtn", &MoneyCounterAdd::DoubleRewardBtn)
        .Field("reward", &MoneyCounterAdd::reward)
        .Method("DoubleReward", &MoneyCounterAdd::DoubleReward);
    // The handler looks the counter up when it is called, not now, and does nothing if the scene
    // has none.
    Data::grants[5] = [] {
        if (MoneyCounterAdd* counter = FindObjectOfType<MoneyCounterAdd>()) counter->DoubleReward();
    };
}

void MoneyCounterAdd::OnEnable() {
    reward = LevelManger::instance ? LevelManger::instance->RewardForStoredLevel() : 0;
    PrefsManager::AddCoins(reward);
    // The order matches the label indices 0 to 2. The balance is read after AddCoins, so it
    // already contains the reward.
    addCointList = {PrefsManager::GetExperiance(), reward, PrefsManager::GetCoinsValue()};
    Time::timeScale = 1.0f;
    Invoke(&MoneyCounterAdd::ShowStars, kStarsDelay);
    Invoke(&MoneyCounterAdd::StartCounting, kCountDelay);
}

void MoneyCounterAdd::ShowStars() { Show(startsObj, true); }

void MoneyCounterAdd::StartCounting() {
    // Left before the count began: the next opening of the screen counts afresh.
    if (!gameObject->activeInHierarchy()) return;
    StartCoroutine(Count());
}

// An index beyond the list or an unset label is skipped, so a screen may show fewer than three
// numbers.
void MoneyCounterAdd::SetLabel(int i, int value) {
    if (i < static_cast<int>(rewradMoneyText.size()) && rewradMoneyText[i])
        rewradMoneyText[i]->text = std::to_string(value);
}

Routine MoneyCounterAdd::Count() {
    // The count spans many frames, so it works on a copy that a new OnEnable cannot change under
    // the loop.
    const std::vector<int> values = addCointList;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const int v = values[i];
        tempMoney = 0;
        numOfiteration = i == 0 ? kExperienceSteps : kCoinSteps;
        // Integer division loses a remainder that is added after the last tick: 500 coins in 30
        // steps make 16 a tick, 480 in total, and the remaining 20 bring the label to exactly 500.
        const int step = v / numOfiteration;
        const int rest = v % numOfiteration;
        for (int n = 0; n < numOfiteration; ++n) {
            if (coinsSource) coinsSource->PlayOneShot(coinsCountSound);
            tempMoney += step;
            SetLabel(i, tempMoney);
            co_await WaitForSeconds{rate};
        }
        tempMoney += rest;
        SetLabel(i, tempMoney);
        if (coinsSource) coinsSource->Stop();
    }
    Show(AllButton, true);
    // The balance is read afresh, so coins added during the count appear in the final label.
    SetLabel(0, PrefsManager::GetExperiance());
    SetLabel(1, reward);
    SetLabel(2, PrefsManager::GetCoinsValue());
    addCointList.clear();
}

// Pays `reward` a second time without changing the field: for 500, the balance grows by another
// 500 and the reward label reads 1000. The saturating sum keeps a huge reward from overflowing.
void MoneyCounterAdd::DoubleReward() {
    Show(DoubleRewardBtn, false);
    PrefsManager::AddCoins(reward);
    SetLabel(2, PrefsManager::GetCoinsValue());
    SetLabel(1, Mathf::SaturatingAdd(reward, reward));
}
