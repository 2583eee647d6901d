/*
 * Uses a single ad object for the life of the slot: FirstRequest creates it and attaches the
 * handlers, and later loads go through the same object. Closing an ad posts requestAd, which
 * restocks the slot, while earning the reward only raises a flag that Update turns into the
 * payout. The two are independent, so an ad closed early reloads without paying.
 */
#include "ads/AdMob_RewardedVideoHandler.h"

#include "ads/AdsManager.h"
#include "ads/SecondaryRevenue.h"
#include "analytics/Data.h"
#include "analytics/firebasecall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/ISecondaryAdSdk.h"
#include "engine/sdk/ISecondaryRewardedAd.h"
#include "engine/sdk/SdkServices.h"

namespace {
void RemoteEvent(const std::string& name) {
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}
}  // namespace

void AdMob_RewardedVideoHandler::Register() { RegisterSlot<AdMob_RewardedVideoHandler>("AdMob_RewardedVideoHandler"); }

void AdMob_RewardedVideoHandler::FirstRequest() {
    rewardedAd = SdkServices::SecondaryAds()->CreateRewarded(rewardAdUnitId);
    std::shared_ptr<Flags> flags = flags_;
    Ref<AdMob_RewardedVideoHandler> self(this);
    rewardedAd->OnAdLoaded = [] { Debug::Log("HandleRewardedAdLoaded event received"); };
    rewardedAd->OnAdOpening = [flags] {
        Debug::Log("HandleRewardedAdOpening event received");
        flags->opened = true;
    };
    rewardedAd->OnAdFailedToShow = [](const std::string& message) {
        Debug::Log("HandleRewardedAdFailedToShow event received with message: " + message);
    };
    rewardedAd->OnUserEarnedReward = [flags] { flags->givereward = true; };
    rewardedAd->OnAdClosed = [self] {
        Debug::Log("HandleRewardedAdClosed event received");
        MainThread::Post([self] {
            if (AdMob_RewardedVideoHandler* h = self.get()) h->requestAd();
        });
    };
    rewardedAd->OnPaidEvent =
        SecondaryRevenue::Reporter(rewardAdUnitId, gameObject->name, AppmetricaAnalytics::AdFormat::Rewarded);
    requestAd();
}

void AdMob_RewardedVideoHandler::requestAd() {
    // Before FirstRequest has made the object there is nothing to load, so an early call does
    // nothing.
    if (!rewardedAd) return;
    rewardedAd->LoadAd();
    Debug::Log("add requested!");
}

bool AdMob_RewardedVideoHandler::ShowRewardedAdmobCheck() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        AdsManager::isInterstialAdPresent = true;
        // A refused show returns false without a Shown event and without a new load.
        if (!rewardedAd->Show()) return false;
        RemoteEvent(gameObject->name + "_Shown_");
        return true;
    }
    // Not loaded: the request is for a later call, this one reports failure at once.
    requestAd();
    return false;
}

void AdMob_RewardedVideoHandler::Update() {
    // exchange clears the flag as it reads it, so one opening sends one event. It comes before the
    // reward test, whose early return would otherwise skip it.
    if (flags_->opened.exchange(false)) RemoteEvent("_Rewarded_rewardedadopened_" + gameObject->name);
    if (!flags_->givereward.exchange(false)) return;
    Data::RewardedAdWatched();
    RemoteEvent("_Rewarded_rewardedadearned_" + gameObject->name);
}
