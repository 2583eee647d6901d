#pragma once
// The one object through which the game shows ads. It drives the primary network (banner at the
// top centre, MREC at the bottom left, interstitials, rewarded videos, app-open ads), falls back
// to the secondary network (AdsMediatorManagerZR) for interstitials and rewarded videos, paces
// interstitials by the remote "ADTimer", and hands every reward to Data::RewardedAdWatched. It
// lives in the first scene and survives every later load.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"
#include "menus/AdCalls.h"

class GameObject;
class LoadingProgress;
struct AdInfo;

class AdsManager : public Component {
public:
    static void Register();
    static inline SceneInstance<AdsManager> Insatance;

    bool IsRewardedLoaded = false;
    // Seconds since the last paced interstitial attempt; scaled time, so a paused game holds it.
    float TimeDuration = 0.0f;
    std::string MaxSdkKey;  // a secret: never logged
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    std::string AppOpenAdUnitId;
    Ref<LoadingProgress> progress;
    Ref<GameObject> Loading;
    bool isIAdLoaded = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    static inline RunStatic<bool> isBannerAdPresent = false;
    static inline RunStatic<bool> isRectBannerAdPresent = false;
    // A rewarded request is being served by a primary interstitial: the reward is due when it closes.
    bool RewardedGiven = false;
    bool isShowAd = true;
    bool isFirstTimeCall = false;
    // Something full-screen was put in front of the game: the next resume shows no app-open ad.
    static inline RunStatic<bool>& isInterstialAdPresent = AdCalls::interstitialPresent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void ShowInt(bool isLoading, bool isDelay, bool isMaxAd);
    void ShowInterstitial();
    void ShowAd(bool isMaxAd);
    bool CheckInterstitialAdReady();
    void ShowRewardedAd();
    void ShowBanner();
    void HideBanner();
    void ShowMRecAdBanner();
    void HideMRecAdBanner();
    void HideBannerAppOpen();
    void HideMRecAdBannerAppOpen();
    bool AppOpenReady();
    void ShowAdIfReady();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpen();
    // Seconds before the next load after `attempt` failures in a row: 2, 4, 8, 16, ... unbounded.
    static float RetryDelay(int attempt);

    // Handlers of the mediation SDK's events.
    void OnSdkInitialized();
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const std::string& label, int amount);
    void OnAppOpenDismissedEvent(const std::string& adUnitId);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnMRECAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnAppopenAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);

private:
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void InitializeAppOpen();
    // The 250 ms after a rewarded request before the next may start.
    void ReopenRewardedGate();
};
