/*
 * Turns a finished rewarded video into its reward and passes level results on to listeners. A
 * fixed table maps each placement code to its names, report texts and coins. RewardedAdWatched
 * looks up the stored code, pays, and then reports.
 */
#include "analytics/Data.h"

#include "analytics/AppmetricaAnalytics.h"
#include "analytics/firebasecall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"
#include "progress/PrefsManager.h"

void Data::Register() { ComponentRegistry::Register<Data>("Data"); }

void Data::Start() { DontDestroyOnLoad(transform->root()->gameObject); }

namespace {
// Zero coins means this table pays none; anything else the reward gives comes from a callback in
// grants. Codes must stay unique, as the lookup stops at the first match.
const Data::Reward kRewards[] = {
    {2, "Coins_MainMenu", "Rewarded_Coins_MainMenu", {"Rewarded", "Coins", "MainMenu"}, 500},
    {3, "Coins_LevelSelection", "Rewarded_Coins_LevelSelection", {"Rewarded", "Coins", "LevelSelection"}, 500},
    {4, "1000_Coins", "Rewarded_1000_Coins", {"Rewarded", "1000Coins"}, 1000},
    {5, "Complete_2x_Reward", "Rewarded_Complete_2x_Reward", {"Rewarded", "2x", "LevelComplete"}, 0},
    {6, "Coins_Store", "Rewarded_Coins_Store", {"Rewarded", "Coins", "Store"}, 0},
    {7, "Try_Train", "Rewarded_Try_Train", {"Rewarded", "TryTrain"}, 0},
    {8, "SkipLevel", "", {}, 0},
    {9, "Coins_TrainSelection", "Rewarded_Coins_TrainSelection", {"Rewarded", "Coins", "TrainSelection"}, 500},
    {10, "Coins_PauseButton", "Rewarded_Coins_PauseButton", {"Rewarded", "Coins", "PauseButton"}, 500},
    {11, "UnlockCoinsMode", "Rewarded_UnlockCoinsMode", {"Rewarded", "UnlockCoinsMode"}, 0},
    // The showroom's unlock-by-video: the train shown is unlocked once the video completes.
    {12, "Unlock_Train", "Rewarded_Unlock_Train", {"Rewarded", "UnlockTrain"}, 0},
};
}  // namespace

const Data::Reward* Data::RewardFor(int adType) {
    for (const Reward& r : kRewards)
        if (r.code == adType) return &r;
    return nullptr;
}

// An unknown code gives an empty string, so callers need no null check.
std::string Data::RewardedPlacement(int adType) {
    const Reward* r = RewardFor(adType);
    return r ? std::string(r->placement) : std::string();
}

void Data::RewardedAdWatched() {
    Debug::Log("Reward Received");
    // The code is read when the reward arrives, so storing another one while the video plays
    // changes what is paid.
    const Reward* r = RewardFor(AdType);
    // An unknown code, or a row without an event name, ends here with nothing paid, recorded or
    // reported.
    if (!r || r->event.empty()) return;
    if (r->coins) PrefsManager::AddCoins(r->coins);
    auto grant = grants.find(r->code);
    // Runs after the coins are added: code 4 adds 1000 first, then calls its grant if one is set.
    // The callable is tested too, since an entry may be empty.
    if (grant != grants.end() && grant->second) grant->second();
    // Recorded after the grant, so a callback that reads this list does not yet find the current
    // code.
    granted.push_back(r->code);
    if (firebasecall::Instance) firebasecall::Instance->Event(std::string(r->event));
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, r->report);
}

// Only notifies the listeners of completeReported; no analytics service is called here.
void Data::SendCompleteEvent(int currentLevel, int currentCoin, int currentPlayer) {
    completeReported.Invoke(currentLevel, currentCoin, currentPlayer);
}

void Data::SendFailEvent(int currentLevel, const std::string& Mode, const std::string& levelFailReason) {
    failReported.Invoke(currentLevel, Mode, levelFailReason);
}

void Data::SendScreenName(const std::string&) {}

void Data::SendExcaptionName(const std::string&, const std::string&) {}

void Data::SendButtonName(const std::string&) {}

void Data::SendImpressionName(const std::string& AdType, const std::string& Status) {
    Debug::Log(AdType + " " + Status);
}
