#pragma once
// The reward hub's class-wide state and the game's reporting hooks. The hooks send nothing to any
// back end; their events let the headless timeline and tests see a level's completion and failure.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RunStatic.h"

class Data : public Component {
public:
    static void Register();

    // Placement code of the current or last rewarded request.
    static inline RunStatic<int> AdType = 0;
    // Raised when the 1000-coin video reward is granted.
    static inline RunStatic<Event<>> OnRewardedUser;

    // One rewarded placement code: the request's name, what a delivery sends and reports, and the
    // coins it pays here. A code without an event grants nothing.
    struct Reward {
        int code;
        std::string_view placement;
        std::string_view event;
        std::vector<std::string> report;
        int coins;
    };
    // The row of a placement code, or null for a code no request uses.
    static const Reward* RewardFor(int adType);
    // What a delivery pays beyond coins, by placement code: each is set by the class that pays it
    // (the level-complete counter, the store, the showroom, the mode list).
    static inline std::map<int, std::function<void()>> grants = {{4, [] { OnRewardedUser.Invoke(); }}};

    void Start() override;
    // Grants and reports the reward of the stored placement code; every network calls it once per
    // completed video.
    static void RewardedAdWatched();
    // "Coins_MainMenu" for 2 ... "UnlockCoinsMode" for 11; "" for any other code.
    static std::string RewardedPlacement(int adType);
    // The placement codes granted this run, oldest first (the headless summary's "rewards").
    static inline RunStatic<std::vector<int>> granted;

    static inline RunStatic<Event<int, int, int>> completeReported;              // level, coins, train
    static inline RunStatic<Event<int, std::string, std::string>> failReported;  // level, mode, reason

    static void SendCompleteEvent(int currentLevel, int currentCoin, int currentPlayer);
    static void SendFailEvent(int currentLevel, const std::string& Mode, const std::string& levelFailReason);
    static void SendScreenName(const std::string& currentScene);
    static void SendExcaptionName(const std::string& PlaceName, const std::string& Name);
    static void SendButtonName(const std::string& ButtonName);
    static void SendImpressionName(const std::string& AdType, const std::string& Status);
};
