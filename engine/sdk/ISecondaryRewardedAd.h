#pragma once
// A rewarded video of the secondary ad network. The object is made once and may load again after
// each show. Handlers are called on the SDK's own thread.
#include <functional>
#include <string>

#include "engine/sdk/AdTypes.h"

class ISecondaryRewardedAd {
public:
    virtual ~ISecondaryRewardedAd() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const std::string& error)> OnAdFailedToShow;
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
    std::function<void(const AdValue&)> OnPaidEvent;

    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    // False when refused (not loaded, or another full-screen ad is up); OnAdFailedToShow follows.
    virtual bool Show() = 0;
};
