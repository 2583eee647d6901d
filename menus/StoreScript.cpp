/*
 * Counts rewarded videos per offer and pays when an offer is full. ShowRewardedAd notes the offer
 * and tags the ad as type 6; the handler stored in Data::grants[6] later calls WatchStatus, which
 * credits the noted offer. Counts live in PlayerPrefs, so they survive closing the store.
 */
#include "menus/StoreScript.h"

#include "analytics/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "menus/AdCalls.h"
#include "progress/PrefsManager.h"

namespace {
std::string Key(int offer) { return PrefsManager::GetWatchVideo + std::to_string(offer); }
}  // namespace

void StoreScript::Register() {
    ComponentRegistry::Register<StoreScript>("StoreScript")
        .Field("numberOfvideo", &StoreScript::numberOfvideo)
        .Field("reward", &StoreScript::reward)
        .Field("watchvideoCount", &StoreScript::watchvideoCount)
        .Field("rewardText", &StoreScript::rewardText)
        .Field("money", &StoreScript::money)
        .Field("cashtext", &StoreScript::cashtext)
        .Field("CurrentVideoNo", &StoreScript::CurrentVideoNo)
        .Method("ShowRewardedAd", &StoreScript::ShowRewardedAd)
        .Method("WatchStatus", &StoreScript::WatchStatus)
        .Method("OpenStore", &StoreScript::OpenStore)
        .Method("CloseStore", &StoreScript::CloseStore);
    // The index must match the AdType set in ShowRewardedAd. The store is looked up when the
    // reward arrives, so no pointer to a destroyed screen is kept; if none is found, nothing is
    // credited.
    Data::grants[6] = [] {
        if (StoreScript* store = FindObjectOfType<StoreScript>()) store->WatchStatus();
    };
}

int StoreScript::WatchedCount(int offer) { return PlayerPrefs::GetInt(Key(offer), 0); }

void StoreScript::Awake() {
    if (money) money->text = std::to_string(PrefsManager::GetCoinsValue());
    instance = this;
    for (size_t n = 1; n <= numberOfvideo.size(); ++n) ShowProgress(static_cast<int>(n));
    // Stops at the shorter list, so rewards and labels may differ in number.
    for (size_t i = 0; i < reward.size() && i < rewardText.size(); ++i)
        if (rewardText[i]) rewardText[i]->text = std::to_string(reward[i]);
}

void StoreScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void StoreScript::Update() {
    if (money) money->text = std::to_string(PrefsManager::GetCoinsValue());
}

// Offers count from 1 and lists from 0. Offer 0 becomes -1, which turns into a huge size_t and
// fails the range test, so one comparison covers both ends.
void StoreScript::ShowProgress(int offer) {
    size_t i = static_cast<size_t>(offer - 1);
    if (i >= numberOfvideo.size() || i >= watchvideoCount.size() || !watchvideoCount[i]) return;
    watchvideoCount[i]->text = std::to_string(WatchedCount(offer)) + " / " + std::to_string(numberOfvideo[i]);
}

// The offer number has to be set before the ad starts, because WatchStatus takes no argument and
// reads it from CurrentVideoNo.
void StoreScript::ShowRewardedAd(int no) {
    storeVideoButtonNumber = no;
    CurrentVideoNo = no;
    Data::AdType = 6;
    AdCalls::ShowRewardedAd();
}

void StoreScript::WatchStatus() {
    int n = CurrentVideoNo;
    size_t i = static_cast<size_t>(n - 1);
    // An offer number the scene does not have counts nothing (and writes no stray key).
    if (n < 1 || i >= numberOfvideo.size()) {
        Debug::LogWarning("StoreScript: no offer " + std::to_string(n));
        return;
    }
    int count = WatchedCount(n) + 1;
    PlayerPrefs::SetInt(Key(n), count);
    Debug::Log("Watch Status Called");
    // With numberOfvideo at 3, the first two videos store 1 and 2; the third reaches 3, pays and
    // puts the count back to 0. An offer without a reward entry pays 0 but restarts as well.
    if (count == numberOfvideo[i]) {
        int pay = i < reward.size() ? reward[i] : 0;
        PrefsManager::AddCoins(pay);
        PlayerPrefs::SetInt(Key(n), 0);
    }
    // Drawn after the reset, so a full offer of 3 reads "0 / 3".
    ShowProgress(n);
    std::string balance = std::to_string(PrefsManager::GetCoinsValue());
    if (money) money->text = balance;
    if (cashtext) cashtext->text = balance;
}

// Draws the counters again, since Awake does not run a second time when the panel is reopened.
void StoreScript::OpenStore() {
    gameObject->SetActive(true);
    for (size_t n = 1; n <= numberOfvideo.size(); ++n) ShowProgress(static_cast<int>(n));
}

void StoreScript::CloseStore() { gameObject->SetActive(false); }
