#pragma once
// The reward hub's class-wide state and the game's reporting hooks. The hooks send nothing to any
// back end; their events let the headless timeline and tests see a level's completion and failure.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Data : public Component {
public:
    static void Register();

    // Placement code of the current or last rewarded request.
    static inline int AdType = 0;
    // Raised when the 1000-coin video reward is granted.
    static inline Event<> OnRewardedUser;

    void Start() override;
    // Grants and reports the reward of the stored placement code; every network calls it once per
    // completed video.
    static void RewardedAdWatched();
    // "Coins_MainMenu" for 2 ... "UnlockCoinsMode" for 11; "" for any other code.
    static std::string RewardedPlacement(int adType);
    // The placement codes granted this run, oldest first (the headless summary's "rewards").
    static inline std::vector<int> granted;

    static inline Event<int, int, int> completeReported;              // level, coins, train
    static inline Event<int, std::string, std::string> failReported;  // level, mode, reason

    static void SendCompleteEvent(int currentLevel, int currentCoin, int currentPlayer);
    static void SendFailEvent(int currentLevel, const std::string& Mode, const std::string& levelFailReason);
    static void SendScreenName(const std::string& currentScene);
    static void SendExcaptionName(const std::string& PlaceName, const std::string& Name);
    static void SendButtonName(const std::string& ButtonName);
    static void SendImpressionName(const std::string& AdType, const std::string& Status);
};
