#pragma once
// The secondary ad SDK: makes the network's ad objects. Its callbacks arrive on its own thread;
// whoever handles them only sets flags or posts to the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/IMediationSdk.h"

class ISecondaryInterstitialAd;
class ISecondaryRewardedAd;
class ISecondaryRewardedInterstitialAd;
class ISecondaryBannerView;

enum class SecondaryBannerSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard, Adaptive };

class ISecondaryAdSdk {
public:
    virtual ~ISecondaryAdSdk() = default;
    virtual std::shared_ptr<ISecondaryInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<ISecondaryRewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
    // `done` gets the ad, or nullptr and the error.
    virtual void LoadRewardedInterstitial(
        const std::string& adUnitId,
        std::function<void(std::shared_ptr<ISecondaryRewardedInterstitialAd>, const std::string& error)> done) = 0;
    // Throws std::invalid_argument for an empty ad unit id.
    virtual std::shared_ptr<ISecondaryBannerView> CreateBanner(const std::string& adUnitId, SecondaryBannerSize size,
                                                               AdViewPosition position) = 0;
    // Waits until every callback posted so far has run on the SDK's thread (tests).
    virtual void Flush() = 0;
};
