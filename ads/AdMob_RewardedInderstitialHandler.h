#pragma once
// One rewarded-interstitial slot of the secondary network. The load completion and the reward
// callback arrive on the SDK's thread; they post to the main thread or set a flag, and Update
// grants the reward one frame later.
#include <atomic>
#include <memory>
#include <string>

#include "ads/SecondaryRewardedSlot.h"

class ISecondaryRewardedInterstitialAd;

class AdMob_RewardedInderstitialHandler : public SecondaryRewardedSlot {
public:
    static void Register();

    std::shared_ptr<ISecondaryRewardedInterstitialAd> rewardedAd;
    bool isLoaded = false;

    void Update() override;

    void requestAd() override;
    bool playRewardedVideo();
    bool isrewardedAd() const { return flags_->isrewardedAd; }

private:
    void Loaded(std::shared_ptr<ISecondaryRewardedInterstitialAd> ad, const std::string& error);
    struct Flags {
        std::atomic<bool> isrewardedAd{false};
    };
    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
};
