#pragma once
// A loaded rewarded interstitial of the secondary ad network (ISecondaryAdSdk loads it). Handlers
// and the reward callback are called on the SDK's own thread.
#include <functional>
#include <string>

#include "engine/sdk/AdTypes.h"

class ISecondaryRewardedInterstitialAd {
public:
    virtual ~ISecondaryRewardedInterstitialAd() = default;
    std::function<void(const AdValue&)> OnPaidEvent;
    std::function<void(const std::string& error)> OnAdFailedToPresent;
    std::function<void()> OnAdDidPresent;
    std::function<void()> OnAdDidDismiss;

    // Shows the ad; `onReward` runs when it was watched to the end. False when refused (already
    // shown, or another full-screen ad is up); OnAdFailedToPresent follows.
    virtual bool Show(std::function<void()> onReward) = 0;
};
