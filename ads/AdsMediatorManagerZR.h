#pragma once
// The secondary ad network's slots: ordered lists of interstitial, rewarded-video and
// rewarded-interstitial slots, tried in list order (the first is the preferred one). The slots are
// scene objects, disabled until the set-up routine gives each its ad unit id and enables it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class AdMob_InterstitialHandler;
class AdMob_RewardedVideoHandler;
class AdMob_RewardedInderstitialHandler;

class AdsMediatorManagerZR : public Component {
public:
    static void Register();
    static inline SceneInstance<AdsMediatorManagerZR> instance;

    std::vector<std::string> interstitalAdUnitIds;
    std::vector<std::string> rewardAdUnitIds;
    std::vector<std::string> rewardInterstitialAdUnitIds;
    std::vector<Ref<AdMob_InterstitialHandler>> interHandlers;
    std::vector<Ref<AdMob_RewardedVideoHandler>> rewardedHandlers;
    std::vector<Ref<AdMob_RewardedInderstitialHandler>> RewardedInderstitialHandlers;

    void Awake() override;
    void OnDestroy() override;

    bool IsInterstitialAvaliable();
    bool showInterstitial(bool isrewarded);
    bool playRewardedVideo();
    bool playInterstitialRewardedVideo();
    void RequestinterStitial();

private:
    Routine SetUpInterstitials();
    Routine SetUpRewarded();
    Routine SetUpRewardedInterstitials();
    Routine SetUp();
};
