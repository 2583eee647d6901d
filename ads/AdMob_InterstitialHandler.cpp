/*
 * Keeps one interstitial in stock: it is requested at start, shown on demand and replaced by a
 * fresh one once it closes. A show in rewarded mode raises isrewarded, the close handler turns
 * that into givereward, and Update pays out and clears both. The flags live in a shared block that
 * the close handler also holds, so a late callback still has valid memory after the component is
 * gone.
 */
#include "ads/AdMob_InterstitialHandler.h"

#include "ads/AdsManager.h"
#include "ads/SecondaryRevenue.h"
#include "analytics/Data.h"
#include "analytics/firebasecall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/ISecondaryAdSdk.h"
#include "engine/sdk/ISecondaryInterstitialAd.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"
#include "progress/PrefsManager.h"

void AdMob_InterstitialHandler::Register() {
    ComponentRegistry::Register<AdMob_InterstitialHandler>("AdMob_InterstitialHandler")
        .Field("interstitialID", &AdMob_InterstitialHandler::interstitialID)
        .Field("dontDestroyOnLoad", &AdMob_InterstitialHandler::dontDestroyOnLoad);
}

void AdMob_InterstitialHandler::Start() {
    // With ads removed, no first request is made, and ShowInterstitial returns false until
    // something calls requestInterstitial.
    if (PlayerPrefs::GetInt(PrefsManager::RemoveAds, 0) == 0) requestInterstitial();
    if (dontDestroyOnLoad && !transform->parent()) DontDestroyOnLoad(gameObject);
}

void AdMob_InterstitialHandler::OnDestroy() {
    if (interstitial) interstitial->Destroy();
}

void AdMob_InterstitialHandler::requestInterstitial() {
    // The old ad is released before its pointer is overwritten. After a close this runs from the
    // posted call, not inside the closing ad's own callback.
    if (interstitial) interstitial->Destroy();
    interstitial = SdkServices::SecondaryAds()->CreateInterstitial(interstitialID);
    // Handlers run on the SDK's thread: no `this`, only the shared flags and copies.
    std::shared_ptr<Flags> flags = flags_;
    Ref<AdMob_InterstitialHandler> self(this);
    interstitial->OnAdLoaded = [] { Debug::Log("HandleInterstitialLoaded event received."); };
    interstitial->OnAdFailedToLoad = [](const std::string& error) {
        Debug::Log("HandleInterstitialFailedToLoad event received with message: " + error);
    };
    interstitial->OnAdOpening = [] { Debug::Log("HandleInterstitialOpened event received"); };
    interstitial->OnAdClosed = [flags, self] {
        if (flags->isrewarded) flags->givereward = true;
        MainThread::Post([self] {
            if (AdMob_InterstitialHandler* h = self.get()) h->requestInterstitial();
        });
        Debug::Log("HandleInterstitialClosed event received");
    };
    interstitial->OnPaidEvent =
        SecondaryRevenue::Reporter(interstitialID, gameObject->name, AppmetricaAnalytics::AdFormat::Interstitial);
    interstitial->LoadAd();
}

bool AdMob_InterstitialHandler::IsInterstitialReady() const { return interstitial && interstitial->IsLoaded(); }

bool AdMob_InterstitialHandler::ShowInterstitial(bool rewarded) {
    if (!IsInterstitialReady()) return false;
    // Set before Show because the close handler reads it on another thread; set afterwards, a
    // quick close could miss the reward.
    flags_->isrewarded = rewarded;
    AdsManager::isInterstialAdPresent = true;
    if (interstitial->Show()) return true;
    flags_->isrewarded = false;  // nothing will close, so nothing is owed
    return false;
}

void AdMob_InterstitialHandler::Update() {
    // exchange: the flag is consumed once however often the SDK raised it.
    if (!flags_->givereward.exchange(false)) return;
    Data::RewardedAdWatched();
    if (firebasecall::Instance) firebasecall::Instance->Event("Rewarded_" + gameObject->name + "_Done");
    flags_->isrewarded = false;
}
