/*
 * Each successful load delivers a new ad object, which Loaded fits with handlers and keeps for the
 * next show. isLoaded, not the pointer, tells whether that ad can still be used: rewardedAd may go
 * on pointing to a spent one. A reward and a dismissal without reward both end in requestAd, so
 * the slot refills itself.
 */
#include "ads/AdMob_RewardedInderstitialHandler.h"

#include "ads/AdsManager.h"
#include "ads/SecondaryRevenue.h"
#include "analytics/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/ISecondaryAdSdk.h"
#include "engine/sdk/ISecondaryRewardedInterstitialAd.h"
#include "engine/sdk/SdkServices.h"

void AdMob_RewardedInderstitialHandler::Register() {
    RegisterSlot<AdMob_RewardedInderstitialHandler>("AdMob_RewardedInderstitialHandler");
}

void AdMob_RewardedInderstitialHandler::requestAd() {
    Ref<AdMob_RewardedInderstitialHandler> self(this);
    SdkServices::SecondaryAds()->LoadRewardedInterstitial(
        rewardAdUnitId, [self](std::shared_ptr<ISecondaryRewardedInterstitialAd> ad, const std::string& error) {
            // The SDK's thread: the slot's state is the main thread's.
            MainThread::Post([self, ad, error] {
                if (AdMob_RewardedInderstitialHandler* h = self.get()) h->Loaded(ad, error);
            });
        });
    Debug::Log("add requested!");
}

void AdMob_RewardedInderstitialHandler::Loaded(std::shared_ptr<ISecondaryRewardedInterstitialAd> ad,
                                               const std::string& error) {
    // A failed load is not repeated from here; the next playRewardedVideo finds isLoaded false and
    // asks again.
    if (!ad || !error.empty()) {
        isLoaded = false;
        return;
    }
    rewardedAd = ad;
    isLoaded = true;
    std::string name = gameObject->name;
    Ref<AdMob_RewardedInderstitialHandler> self(this);
    ad->OnPaidEvent = SecondaryRevenue::Reporter(rewardAdUnitId, name, AppmetricaAnalytics::AdFormat::Rewarded);
    ad->OnAdFailedToPresent = [name](const std::string&) {
        Debug::Log("Rewarded interstitial ad has failed to present." + name);
    };
    ad->OnAdDidPresent = [] { Debug::Log("Rewarded interstitial ad has presented."); };
    const ISecondaryRewardedInterstitialAd* raw = ad.get();  // compared, never used
    ad->OnAdDidDismiss = [self, raw] {
        Debug::Log("Rewarded interstitial ad has dismissed presentation.");
        // A used ad cannot show again: one dismissed before its reward would otherwise stay
        // "loaded" and swallow every later request without showing anything. (After a reward
        // the slot has already let it go.)
        MainThread::Post([self, raw] {
            AdMob_RewardedInderstitialHandler* h = self.get();
            // Both tests are needed. After a reward isLoaded is already false and a new ad
            // requested, so the dismissal must not request a second one; if that new ad has
            // arrived meanwhile, the pointers differ and it stays untouched.
            if (h && h->isLoaded && h->rewardedAd.get() == raw) {
                h->isLoaded = false;
                h->requestAd();
            }
        });
    };
}

bool AdMob_RewardedInderstitialHandler::playRewardedVideo() {
    // With nothing to show, the call starts a load for a later attempt and returns false, so the
    // caller can turn to another source.
    if (!rewardedAd || !isLoaded) {
        isLoaded = false;
        requestAd();
        return false;
    }
    AdsManager::isInterstialAdPresent = true;
    Ref<AdMob_RewardedInderstitialHandler> self(this);
    std::shared_ptr<Flags> flags = flags_;
    // This callback means the reward was earned. The atomic flag may be set on the SDK's thread,
    // while isLoaded is a plain field and has to wait for the main thread.
    bool shown = rewardedAd->Show([self, flags] {
        flags->isrewardedAd = true;
        MainThread::Post([self] {
            if (AdMob_RewardedInderstitialHandler* h = self.get()) {
                h->isLoaded = false;
                h->requestAd();
            }
        });
    });
    return shown;
}

void AdMob_RewardedInderstitialHandler::Update() {
    if (!flags_->isrewardedAd.exchange(false)) return;
    Data::RewardedAdWatched();
}
