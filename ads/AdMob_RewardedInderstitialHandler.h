#pragma once
// One rewarded-interstitial slot of the secondary network. The load completion and the reward
// callback arrive on the SDK's thread; they post to the main thread or set a flag, and Update
// grants the reward one frame later.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"

class ISecondaryRewardedInterstitialAd;

class AdMob_RewardedInderstitialHandler : public Component {
public:
    static void Register();

    std::string rewardAdUnitId;
    std::shared_ptr<ISecondaryRewardedInterstitialAd> rewardedAd;
    float waitTime = 0.025f;
    bool isLoaded = false;

    void Start() override;
    void Update() override;

    void requestAd();
    bool playRewardedVideo();
    const std::string& getAdId() const { return rewardAdUnitId; }
    bool isrewardedAd() const { return flags_->isrewardedAd; }

private:
    Routine RequestAfterWait();
    void Loaded(std::shared_ptr<ISecondaryRewardedInterstitialAd> ad, const std::string& error);
    struct Flags {
        std::atomic<bool> isrewardedAd{false};
    };
    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
};
