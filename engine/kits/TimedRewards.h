#pragma once
// Timed rewards in the manner of daily-reward packages: a reward can be claimed once every
// `waitSeconds` of calendar time; the claim time is kept under "TimedRewardsTime". A claim raises
// onClaimPrize with the index of the reward claimed; the game decides what it is worth.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Button;
// The scene loader's field table (engine/serialization registers the kits).
template <class S>
class RecordRegistrar;
class Text;

struct TimedReward {
    std::string unit;
    int reward = 0;
    static void Fields(RecordRegistrar<TimedReward>& r);
};

class TimedRewards : public Component {
public:
    static constexpr const char* kTimedRewardsTime = "TimedRewardsTime";
    static inline Event<int> onClaimPrize;
    static inline TimedRewards* instance = nullptr;

    std::vector<TimedReward> rewards;
    float waitSeconds = 4 * 3600.0f;
    Ref<Button> claimButton;
    Ref<Text> timerText;
    int nextIndex = 0;  // the reward the next claim gives (state), in turn

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Seconds until the next claim; 0 when one can be claimed now.
    double SecondsLeft() const;
    void ClaimReward();
};
