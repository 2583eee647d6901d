/*
 * Pays out rewarded videos and reports them. The code held in AdType selects both the payout in
 * RewardedAdWatched and the analytics texts in RowFor; a granted code is then appended to granted
 * and sent to the two analytics wrappers. Level completion and failure are passed on as in-process
 * events. The reward state is static, so granting does not need a Data object.
 */
#include "analytics/Data.h"

#include <map>

#include "analytics/AppmetricaAnalytics.h"
#include "analytics/firebasecall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/screens/MoneyCounterAdd.h"
#include "menus/DogSelectionManager.h"
#include "menus/LevelSelecionHandler.h"
#include "menus/StoreScript.h"
#include "progress/PrefsManager.h"

void Data::Register() { ComponentRegistry::Register<Data>("Data"); }

void Data::Start() { DontDestroyOnLoad(transform->root()->gameObject); }

std::string Data::RewardedPlacement(int adType) {
    switch (adType) {
        case 2:
            return "Coins_MainMenu";
        case 3:
            return "Coins_LevelSelection";
        case 4:
            return "1000_Coins";
        case 5:
            return "Complete_2x_Reward";
        case 6:
            return "Coins_Store";
        case 7:
            return "Try_Train";
        case 8:
            return "SkipLevel";
        case 9:
            return "Coins_TrainSelection";
        case 10:
            return "Coins_PauseButton";
        case 11:
            return "UnlockCoinsMode";
        default:
            return "";
    }
}

namespace {
// Reads the stored balance and writes the sum back: 200 coins and a reward of 500 store 700.
void AddCoins(int amount) { PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() + amount); }

// The analytics side of one placement code: an event name for firebasecall and a list that
// ReportCustomEvent nests as JSON. Code 6 sends {"Rewarded":{"Coins":"Store"}}.
struct RewardRow {
    const char* event;
    std::vector<std::string> report;
};

const RewardRow* RowFor(int code) {
    // A function-local static is built once, on the first call, so the returned row pointers stay
    // valid after RowFor returns.
    static const std::map<int, RewardRow> rows = {
        {2, {"Rewarded_Coins_MainMenu", {"Rewarded", "Coins", "MainMenu"}}},
        {3, {"Rewarded_Coins_LevelSelection", {"Rewarded", "Coins", "LevelSelection"}}},
        {4, {"Rewarded_1000_Coins", {"Rewarded", "1000Coins"}}},
        {5, {"Rewarded_Complete_2x_Reward", {"Rewarded", "2x", "LevelComplete"}}},
        {6, {"Rewarded_Coins_Store", {"Rewarded", "Coins", "Store"}}},
        {7, {"Rewarded_Try_Train", {"Rewarded", "TryTrain"}}},
        {9, {"Rewarded_Coins_TrainSelection", {"Rewarded", "Coins", "TrainSelection"}}},
        {10, {"Rewarded_Coins_PauseButton", {"Rewarded", "Coins", "PauseButton"}}},
        {11, {"Rewarded_UnlockCoinsMode", {"Rewarded", "UnlockCoinsMode"}}},
    };
    auto it = rows.find(code);
    return it == rows.end() ? nullptr : &it->second;
}
}  // namespace

void Data::RewardedAdWatched() {
    Debug::Log("Reward Received");
    const RewardRow* row = RowFor(AdType);
    // A code without a row, such as 0 or 8, ends here: nothing is granted, recorded or reported.
    if (!row) return;
    // Cases 5, 6, 7 and 11 act on another object and skip the effect when it is not there; the
    // code is still recorded and reported below.
    switch (AdType) {
        case 2:
        case 3:
        case 9:
        case 10:
            AddCoins(500);
            break;
        case 4:
            AddCoins(1000);
            // Raised after the coins are added, so a listener that reads the balance gets the new
            // total.
            OnRewardedUser.Invoke();
            break;
        case 5:
            if (MoneyCounterAdd* counter = FindObjectOfType<MoneyCounterAdd>()) counter->DoubleReward();
            break;
        case 6:
            if (StoreScript* store = FindObjectOfType<StoreScript>()) store->WatchStatus();
            break;
        case 7:
            if (DogSelectionManager::instance) DogSelectionManager::instance->OnTryClicked();
            break;
        case 11:
            if (LevelSelecionHandler::Instance) LevelSelecionHandler::Instance->CoinsModeUnlockedOnRewAd();
            break;
    }
    // A code is added once per grant, so two store videos in a run leave two entries of 6.
    granted.push_back(AdType);
    if (firebasecall::Instance) firebasecall::Instance->Event(row->event);
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, row->report);
}

void Data::SendCompleteEvent(int currentLevel, int currentCoin, int currentPlayer) {
    completeReported.Invoke(currentLevel, currentCoin, currentPlayer);
}

void Data::SendFailEvent(int currentLevel, const std::string& Mode, const std::string& levelFailReason) {
    failReported.Invoke(currentLevel, Mode, levelFailReason);
}

void Data::SendScreenName(const std::string&) {}

void Data::SendExcaptionName(const std::string&, const std::string&) {}

void Data::SendButtonName(const std::string&) {}

// Writes a log line only. The AdType parameter hides the static member of the same name, so the
// stored placement code is neither read nor changed.
void Data::SendImpressionName(const std::string& AdType, const std::string& Status) {
    Debug::Log(AdType + " " + Status);
}
