#pragma once
// The secondary network on this machine: creatives from AdSource under the network name
// "secondary", shown on the AdStage; every handler runs on the SDK's own callback thread. An
// impression pays the creative's eCPM / 1000 dollars, reported in micro-units.
#include <array>
#include <atomic>
#include <memory>

#include "engine/sdk/ISecondaryAdSdk.h"

class SdkCallbackThread;

class LocalSecondaryAdSdk : public ISecondaryAdSdk {
public:
    static constexpr const char* kNetwork = "secondary";

    LocalSecondaryAdSdk();
    ~LocalSecondaryAdSdk() override;

    std::shared_ptr<ISecondaryInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<ISecondaryRewardedAd> CreateRewarded(const std::string& adUnitId) override;
    void LoadRewardedInterstitial(
        const std::string& adUnitId,
        std::function<void(std::shared_ptr<ISecondaryRewardedInterstitialAd>, const std::string& error)> done) override;
    std::shared_ptr<ISecondaryBannerView> CreateBanner(const std::string& adUnitId, SecondaryBannerSize size,
                                                       AdViewPosition position) override;
    void Flush() override;

    // How many loads were asked for per kind (tests).
    int loadsRequested(AdKind kind) const;

private:
    std::shared_ptr<SdkCallbackThread> thread_;
    std::shared_ptr<std::array<std::atomic<int>, 6>> loads_;
};
