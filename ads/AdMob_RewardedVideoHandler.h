#pragma once
// One rewarded-video slot of the secondary network. SDK callbacks (its own thread) set flags and
// post reloads; Update grants the reward on the main thread, one frame after it was earned.
#include <atomic>
#include <memory>
#include <string>

#include "ads/SecondaryRewardedSlot.h"

class ISecondaryRewardedAd;

class AdMob_RewardedVideoHandler : public SecondaryRewardedSlot {
public:
    static void Register();

    std::shared_ptr<ISecondaryRewardedAd> rewardedAd;

    void Update() override;

    bool ShowRewardedAdmobCheck();
    void requestAd() override;
    bool givereward() const { return flags_->givereward; }

protected:
    // Makes the ad object and its handlers, then asks for the first ad.
    void FirstRequest() override;

private:
    struct Flags {
        std::atomic<bool> givereward{false};
        std::atomic<bool> opened{false};  // the opening event is sent from the main thread
    };
    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
};
