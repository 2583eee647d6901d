#pragma once
// An interstitial of the secondary ad network: one load per object. The handlers are set before
// LoadAd and are called on the SDK's own thread.
#include <functional>
#include <string>

#include "engine/sdk/AdTypes.h"

class ISecondaryInterstitialAd {
public:
    virtual ~ISecondaryInterstitialAd() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void(const AdValue&)> OnPaidEvent;

    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;  // thread-safe
    // Main thread; false when refused (not loaded, or another full-screen ad is up).
    virtual bool Show() = 0;
    virtual void Destroy() = 0;  // no callbacks afterwards
};
