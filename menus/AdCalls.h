#pragma once
// The calls the menus make of the ad orchestrator (AdsManager). The orchestrator installs them
// when it starts; until then no ad is ever ready and every call does nothing, as with a missing
// ad manager.
#include <functional>

#include "engine/core/RunStatic.h"

class AdCalls {
public:
    static inline RunStatic<std::function<bool()>> appOpenReady;
    static inline RunStatic<std::function<void()>> showAdIfReady;
    static inline RunStatic<std::function<void()>> showRewardedAd;
    static inline RunStatic<std::function<void()>> hideBanner;
    static inline RunStatic<std::function<void()>> hideMRecAdBanner;
    // Something full-screen was put in front of the game: the next resume shows no app-open ad.
    // The orchestrator's `isInterstialAdPresent` is this flag.
    static inline RunStatic<bool> interstitialPresent = true;

    static bool AppOpenReady() { return appOpenReady && appOpenReady(); }
    static void ShowAdIfReady() { Call(showAdIfReady); }
    static void ShowRewardedAd() { Call(showRewardedAd); }
    static void HideBanner() { Call(hideBanner); }
    static void HideMRecAdBanner() { Call(hideMRecAdBanner); }
    static bool HasAdsManager() { return static_cast<bool>(showRewardedAd); }

private:
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
};
