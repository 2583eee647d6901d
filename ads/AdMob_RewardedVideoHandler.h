#pragma once
// One rewarded-video slot of the secondary network. SDK callbacks (its own thread) set flags and
// post reloads; Update grants the reward on the main thread, one frame after it was earned.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"

class ISecondaryRewardedAd;

class AdMob_RewardedVideoHandler : public Component {
public:
    static void Register();

    std::string rewardAdUnitId;
    std::shared_ptr<ISecondaryRewardedAd> rewardedAd;
    float waitTime = 0.025f;

    void Start() override;
    void Update() override;

    bool ShowRewardedAdmobCheck();
    void requestAd();
    const std::string& getAdId() const { return rewardAdUnitId; }
    bool givereward() const { return flags_->givereward; }

private:
    Routine CreateAfterWait();
    struct Flags {
        std::atomic<bool> givereward{false};
        std::atomic<bool> opened{false};  // the opening event is sent from the main thread
    };
    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
};
