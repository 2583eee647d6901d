#pragma once
// A banner view of the secondary ad network. Handlers are called on the SDK's own thread.
#include <functional>
#include <string>

#include "engine/sdk/AdTypes.h"

class ISecondaryBannerView {
public:
    virtual ~ISecondaryBannerView() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void(const AdValue&)> OnPaidEvent;

    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};
