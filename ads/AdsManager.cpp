/*
 * Runs the game's ads through the mediation SDK and turns to the secondary network when the
 * mediation has nothing ready. Awake claims the live instance and wires the menu calls, Start
 * initialises the SDK, and its completion sets the handlers and starts the first loads. After
 * that, an interstitial or rewarded video that closes, fails to load or fails to display leads to
 * a new load. Full-screen shows raise isInterstialAdPresent so that the following resume is not
 * answered with an app-open ad, and paid impressions go to three analytics outputs.
 */
#include "ads/AdsManager.h"

#include <cmath>

#include "ads/AdsMediatorManagerZR.h"
#include "analytics/AppmetricaAnalytics.h"
#include "analytics/ByteBrewCustom.h"
#include "analytics/Data.h"
#include "analytics/firebasecall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/Reachability.h"
#include "engine/sdk/AdStage.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/AnalyticsTypes.h"
#include "engine/sdk/IEventAnalytics.h"
#include "engine/sdk/IMediationSdk.h"
#include "engine/sdk/IProgressionAnalytics.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/Settings.h"
#include "engine/ui/Toast.h"
#include "menus/AdCalls.h"
#include "menus/LoadingProgress.h"
#include "progress/PrefsManager.h"

namespace {
using Format = AppmetricaAnalytics::AdFormat;

// An SDK event handler that calls `method` of the live manager: the SDK may outlive it.
template <class... A>
std::function<void(A...)> Live(Ref<AdsManager> self, void (AdsManager::*method)(A...)) {
    // The manager is looked up at each event, so one that arrives after its destruction is
    // dropped. The argument list is deduced from the method, which lets one wrapper serve handlers
    // of different shapes.
    return [self, method](A... a) {
        if (AdsManager* m = self.get()) (m->*method)(a...);
    };
}

// Interstitials and rewarded videos report the same events, rewarded videos three more of their
// own. A row is an event with the method that hears it for an interstitial, then for a rewarded.
MediationAdHandlers FullScreenHandlers(Ref<AdsManager> self, AdKind kind) {
    const bool rewarded = kind == AdKind::Rewarded;
    // Both methods of a pair must have the same signature, because the conditional has to yield
    // one member-pointer type. Each row is then written once for both ad kinds.
    auto heard = [&](auto interstitial, auto rewardedVideo) {
        return Live(self, rewarded ? rewardedVideo : interstitial);
    };
    MediationAdHandlers h;
    h.onLoaded = heard(&AdsManager::OnInterstitialLoadedEvent, &AdsManager::OnRewardedAdLoadedEvent);
    h.onLoadFailed = heard(&AdsManager::OnInterstitialFailedEvent, &AdsManager::OnRewardedAdFailedEvent);
    h.onDisplayFailed =
        heard(&AdsManager::InterstitialFailedToDisplayEvent, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    h.onHidden = heard(&AdsManager::OnInterstitialDismissedEvent, &AdsManager::OnRewardedAdDismissedEvent);
    h.onRevenuePaid = heard(&AdsManager::OnInterstitialAdRevenuePaidEvent, &AdsManager::OnRewardedAdRevenuePaidEvent);
    // For an interstitial the displayed, clicked and reward handlers stay empty; its possible
    // reward is settled in OnInterstitialDismissedEvent.
    if (!rewarded) return h;
    h.onDisplayed = Live(self, &AdsManager::OnRewardedAdDisplayedEvent);
    h.onClicked = Live(self, &AdsManager::OnRewardedAdClickedEvent);
    h.onReceivedReward = Live(self, &AdsManager::OnRewardedAdReceivedRewardEvent);
    return h;
}

void RemoteEvent(const std::string& name) {
    // Without a live firebasecall the event is dropped, not queued.
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}

void AdEvent(ProgressionAdAction action, ProgressionAdType type, const std::string& network,
             const std::string& placement) {
    SdkServices::Progression()->AdEvent(action, type, network, placement);
}

bool Online() { return Reachability::internetReachability() != NetworkReachability::NotReachable; }

// May be null when no mediator is in the scene, so the callers test the result before using it.
AdsMediatorManagerZR* Secondary() { return AdsMediatorManagerZR::instance; }

// The paced routine runs detached, so it finds the manager again after each wait. The ad comes
// even if the screen that asked has closed meanwhile: the request was made when it opened.
Routine PacedInterstitial(Ref<AdsManager> self, bool isLoading, bool isDelay) {
    AdsManager* m = self.get();
    if (!m) co_return;
    if (isLoading) {
        if (m->Loading) m->Loading->SetActive(true);
        // A ready ad starts the bar at 40 and waits 1.2 seconds; otherwise the bar starts at 20
        // and the wait is 2.4 seconds, which gives a load under way more time to finish.
        bool ready = m->isIAdLoaded;
        if (m->progress) m->progress->loadingProgress = ready ? 40.0f : 20.0f;
        co_await WaitForMilliseconds{ready ? 1200 : 2400};
        m = self.get();
        if (!m) co_return;
        m->ShowInterstitial();
        // The ad (or nothing) follows now: its loading panel goes, whatever the bar reads. Its bar
        // counts game time, so over a paused game it would stand and cover the screen's buttons.
        if (m->Loading) m->Loading->SetActive(false);
        co_return;
    }
    // Without the loading panel the wait depends on the readiness noted by ShowInt: not ready
    // waits 5 seconds, ready with isDelay waits 2.5, and ready without isDelay goes straight to
    // the show. ShowInterstitial checks readiness again itself, so a wait that brought no ad ends
    // in its fallback.
    if (!m->isIAdLoaded) co_await WaitForMilliseconds{5000};
    m = self.get();
    if (!m) co_return;
    if (isDelay && m->isIAdLoaded) co_await WaitForMilliseconds{2500};
    if (AdsManager* again = self.get()) again->ShowInterstitial();
}

Routine ReopenGate(Ref<AdsManager> self) {
    // The gate reopens a quarter of a second after the request, not when the ad closes. It absorbs
    // double taps on a reward button.
    co_await WaitForMilliseconds{250};
    if (AdsManager* m = self.get()) m->isShowAd = true;
}

void Impression(const AdInfo& info) {
    // Sends the revenue of one paid impression as a general analytics event. The revenue handlers
    // below each call it first, so the banner, MRec, interstitial, rewarded and app-open formats
    // share the same parameter names.
    SdkServices::Events()->LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                      {"ad_source", info.networkName},
                                                      {"ad_unit_name", info.adUnitId},
                                                      {"ad_format", info.adFormat},
                                                      {"value", info.revenue},
                                                      {"currency", std::string("USD")}});
}
}  // namespace

void AdsManager::Register() {
    // The strings are the names the registry knows; a C++ member can be renamed freely as long as
    // its string stays the same.
    ComponentRegistry::Register<AdsManager>("AdsManager")
        .Field("TimeDuration", &AdsManager::TimeDuration)
        .Field("MaxSdkKey", &AdsManager::MaxSdkKey)
        .Field("InterstitialAdUnitId", &AdsManager::InterstitialAdUnitId)
        .Field("RewardedAdUnitId", &AdsManager::RewardedAdUnitId)
        .Field("BannerAdUnitId", &AdsManager::BannerAdUnitId)
        .Field("MRecAdUnitId", &AdsManager::MRecAdUnitId)
        .Field("AppOpenAdUnitId", &AdsManager::AppOpenAdUnitId)
        .Field("progress", &AdsManager::progress)
        .Field("Loading", &AdsManager::Loading)
        .Method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .Method("ShowBanner", &AdsManager::ShowBanner)
        .Method("HideBanner", &AdsManager::HideBanner)
        .Method("ShowMRecAdBanner", &AdsManager::ShowMRecAdBanner)
        .Method("HideMRecAdBanner", &AdsManager::HideMRecAdBanner)
        .Method("ShowAdIfReady", &AdsManager::ShowAdIfReady)
        .Method("LoadInterstitial", &AdsManager::LoadInterstitial)
        .Method("LoadRewardedAd", &AdsManager::LoadRewardedAd)
        .Method("LoadAppOpen", &AdsManager::LoadAppOpen);
}

void AdsManager::Awake() {
    // The first manager to wake becomes the live one, and a later copy leaves both the pointer and
    // the menu calls alone. The lambdas look up Insatance when they are called, so they hold no
    // pointer that could go stale.
    if (!Insatance) {
        Insatance = this;
        // The menus reach the live instance through these calls.
        AdCalls::appOpenReady = [] { return Insatance && Insatance->AppOpenReady(); };
        AdCalls::showAdIfReady = [] {
            if (Insatance) Insatance->ShowAdIfReady();
        };
        AdCalls::showRewardedAd = [] {
            if (Insatance) Insatance->ShowRewardedAd();
        };
        AdCalls::hideBanner = [] {
            if (Insatance) Insatance->HideBanner();
        };
        AdCalls::hideMRecAdBanner = [] {
            if (Insatance) Insatance->HideMRecAdBanner();
        };
    }
    // The root object is kept, not just this one, since a child would still go down with its
    // parent at a scene change.
    DontDestroyOnLoad(transform->root()->gameObject);
    // Identifiers are settings; a set one wins over the scene's value.
    auto setting = [](const char* key, std::string& field) {
        // An empty result means the setting is absent, and the value loaded from the scene stays.
        std::string v = Settings::Get(key);
        if (!v.empty()) field = v;
    };
    setting("sdk_key", MaxSdkKey);
    setting("ads.interstitial_unit_id", InterstitialAdUnitId);
    setting("ads.rewarded_unit_id", RewardedAdUnitId);
    setting("ads.banner_unit_id", BannerAdUnitId);
    setting("ads.mrec_unit_id", MRecAdUnitId);
    setting("ads.app_open_unit_id", AppOpenAdUnitId);
}

void AdsManager::Start() {
    // Only the live instance drives the SDK; a copy in a later scene would re-register its
    // handlers over the first one's.
    if (Insatance != this) return;
    auto sdk = SdkServices::Mediation();
    // The key has to be in place before initialisation starts. Completion may come after this
    // object is gone, hence the Ref in the callback.
    sdk->SetSdkKey(MaxSdkKey);
    Ref<AdsManager> self(this);
    sdk->InitializeSdk([self] {
        if (AdsManager* m = self.get()) m->OnSdkInitialized();
    });
}

void AdsManager::OnDestroy() {
    // Only the live instance cleans up; a copy that did so would cut the menus and the SDK off
    // from the manager still running.
    if (Insatance != this) return;
    Insatance = nullptr;
    AdCalls::appOpenReady = nullptr;
    AdCalls::showAdIfReady = nullptr;
    AdCalls::showRewardedAd = nullptr;
    AdCalls::hideBanner = nullptr;
    AdCalls::hideMRecAdBanner = nullptr;
    auto sdk = SdkServices::Mediation();
    // Empty handler sets replace the old ones, so the SDK stops calling into this manager for all
    // five ad kinds.
    for (AdKind k : {AdKind::Banner, AdKind::MRec, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen})
        sdk->SetHandlers(k, {});
}

// Counts the time since ShowInt last accepted a request. It starts from the scene's value, so a
// start of 30 with an interval of 30 lets the first request through at once.
void AdsManager::Update() { TimeDuration += Time::deltaTime; }

// Computes two to the power of attempt. The callers raise their counter first, so successive
// failures wait 2, 4, 8 and so on, and a successful load sets the counter back to zero.
float AdsManager::RetryDelay(int attempt) { return std::ldexp(1.0f, attempt); }

void AdsManager::OnSdkInitialized() {
    Debug::Log("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    InitializeMRecAds();
    InitializeAppOpen();
}

void AdsManager::InitializeInterstitialAds() {
    // Handlers go in before the first load, so that its result, including a failure that needs a
    // retry, is heard.
    SdkServices::Mediation()->SetHandlers(AdKind::Interstitial, FullScreenHandlers(this, AdKind::Interstitial));
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    SdkServices::Mediation()->SetHandlers(AdKind::Rewarded, FullScreenHandlers(this, AdKind::Rewarded));
    LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
    auto sdk = SdkServices::Mediation();
    // The view is created here but not shown; ShowBanner does that. Only the revenue event is
    // listened to, and no retry is scheduled for banners.
    sdk->CreateAdView(AdKind::Banner, BannerAdUnitId, AdViewPosition::TopCenter);
    sdk->SetAdViewExtraParameter(BannerAdUnitId, "adaptive_banner", "true");
    sdk->SetAdViewBackgroundColor(BannerAdUnitId, Color{1, 1, 1, 0});
    MediationAdHandlers h;
    h.onRevenuePaid = Live(Ref<AdsManager>(this), &AdsManager::OnBannerAdRevenuePaidEvent);
    sdk->SetHandlers(AdKind::Banner, std::move(h));
}

void AdsManager::InitializeMRecAds() {
    auto sdk = SdkServices::Mediation();
    sdk->CreateAdView(AdKind::MRec, MRecAdUnitId, AdViewPosition::BottomLeft);
    sdk->SetAdViewBackgroundColor(MRecAdUnitId, Color{1, 1, 1, 0});
    MediationAdHandlers h;
    h.onRevenuePaid = Live(Ref<AdsManager>(this), &AdsManager::OnMRECAdRevenuePaidEvent);
    sdk->SetHandlers(AdKind::MRec, std::move(h));
}

void AdsManager::InitializeAppOpen() {
    Ref<AdsManager> self(this);
    MediationAdHandlers h;
    h.onHidden = Live(self, &AdsManager::OnAppOpenDismissedEvent);
    h.onRevenuePaid = Live(self, &AdsManager::OnAppopenAdRevenuePaidEvent);
    SdkServices::Mediation()->SetHandlers(AdKind::AppOpen, std::move(h));
    LoadAppOpen();
    // Tells AppOpenReady that the load just started may still be running.
    isFirstTimeCall = true;
}

void AdsManager::LoadInterstitial() { SdkServices::Mediation()->Load(AdKind::Interstitial, InterstitialAdUnitId); }

void AdsManager::LoadRewardedAd() { SdkServices::Mediation()->Load(AdKind::Rewarded, RewardedAdUnitId); }

void AdsManager::LoadAppOpen() { SdkServices::Mediation()->Load(AdKind::AppOpen, AppOpenAdUnitId); }

void AdsManager::ShowInt(bool isLoading, bool isDelay, bool) {
    // The interval check and the clock reset happen in the caller's frame, so of two requests in
    // quick succession only the first passes while an interval is set.
    if (TimeDuration < static_cast<float>(firebasecall::adTimer)) return;
    TimeDuration = 0.0f;
    // Readiness is noted now because PacedInterstitial chooses its waits by it; the show itself
    // tests again.
    isIAdLoaded = CheckInterstitialAdReady();
    Tasks::Run(PacedInterstitial(Ref<AdsManager>(this), isLoading, isDelay));
}

void AdsManager::ShowAd(bool) { ShowInterstitial(); }

bool AdsManager::CheckInterstitialAdReady() {
    if (SdkServices::Mediation()->IsReady(AdKind::Interstitial, InterstitialAdUnitId)) return true;
    // An ad from the secondary network counts as ready too. The mediation is asked to load at the
    // same time, so that it may have its own ad by the time the paced show happens.
    if (Secondary() && Secondary()->IsInterstitialAvaliable()) {
        LoadInterstitial();
        return true;
    }
    return false;
}

void AdsManager::ShowInterstitial() {
    auto sdk = SdkServices::Mediation();
    if (sdk->IsReady(AdKind::Interstitial, InterstitialAdUnitId)) {
        // Raised before the show, since the ad sends the game through a pause and
        // OnApplicationPause must recognise the return.
        isInterstialAdPresent = true;
        sdk->Show(AdKind::Interstitial, InterstitialAdUnitId, "Default");
        RemoteEvent("Max_Interstitial_Show");
        AdEvent(ProgressionAdAction::Show, ProgressionAdType::Interstitial, "Max", "Max_Interstitial");
        ByteBrewCustom::Report_Placement(Format::Interstitial, "Default", "Applovin");
        return;
    }
    // The label is set before the secondary show and cleared again below if nothing was shown;
    // otherwise it would stick to the next, unrelated ad.
    AdStage::LabelNext("Default");
    if (Secondary() && Secondary()->showInterstitial(false)) {
        ByteBrewCustom::Report_Placement(Format::Interstitial, "Default", "Admob");
        return;
    }
    AdStage::LabelNext("");
    if (firebasecall::Instance)
        RemoteEvent(Online() ? "No_Interstitial_Avaliable_Internet" : "No_Interstitial_Avaliable_No_Internet");
    AdEvent(ProgressionAdAction::FailedShow, ProgressionAdType::Interstitial, "Admob", "Interstitial_Failed");
}

// Tries the sources in a fixed order and stops at the first that shows: mediation rewarded,
// secondary rewarded video, secondary rewarded interstitial, mediation interstitial, secondary
// interstitial in rewarded mode. If all fail, the player gets a message and no reward.
void AdsManager::ShowRewardedAd() {
    if (!isShowAd) return;  // a request is being served
    isShowAd = false;
    std::string placement = Data::RewardedPlacement(Data::AdType);
    auto sdk = SdkServices::Mediation();
    AdsMediatorManagerZR* secondary = Secondary();
    // The secondary network's shows carry no placement of their own: label them for the record.
    auto secondaryShows = [&](auto show) {
        AdStage::LabelNext(placement);
        // A missing mediator counts as not shown, so the chain simply moves on to its next source.
        bool shown = secondary && show(*secondary);
        if (!shown) AdStage::LabelNext("");
        return shown;
    };
    if (sdk->IsReady(AdKind::Rewarded, RewardedAdUnitId)) {
        isInterstialAdPresent = true;
        sdk->Show(AdKind::Rewarded, RewardedAdUnitId, placement);
        RemoteEvent("Max_Rewarded_Show");
        AdEvent(ProgressionAdAction::Show, ProgressionAdType::RewardedVideo, "Max", "Max_Rewarded");
        ByteBrewCustom::Report_Placement(Format::Rewarded, placement, "Applovin");
    } else if (secondaryShows([](AdsMediatorManagerZR& m) { return m.playRewardedVideo(); })) {
        ByteBrewCustom::Report_Placement(Format::Rewarded, placement, "Admob");
    } else if (secondaryShows([](AdsMediatorManagerZR& m) { return m.playInterstitialRewardedVideo(); })) {
        ByteBrewCustom::Report_Placement(Format::RewardedInter, placement, "Admob");
    } else if (sdk->IsReady(AdKind::Interstitial, InterstitialAdUnitId)) {
        RewardedGiven = true;
        isInterstialAdPresent = true;
        sdk->Show(AdKind::Interstitial, InterstitialAdUnitId, placement);
        AdEvent(ProgressionAdAction::Show, ProgressionAdType::RewardedVideo, "Max", "Max_Rewarded_Interstitial");
        RemoteEvent("Rewarded_Max_Interstitial_Show");
        ByteBrewCustom::Report_Placement(Format::RewardedInter, placement, "Applovin");
    } else if (secondaryShows([](AdsMediatorManagerZR& m) { return m.showInterstitial(true); })) {
        // The reward follows when it closes.
    } else {
        if (firebasecall::Instance)
            RemoteEvent(Online() ? "No_Rewarded_Avaliable_Internet" : "No_Rewarded_Avaliable_No_Internet");
        AdEvent(ProgressionAdAction::FailedShow, ProgressionAdType::RewardedVideo, "Admob", "Rewarded_Failed");
        Toast::Show("No Ad Available,Check Your Internet.");
    }
    // Reached from every branch, including the failed one; without it isShowAd would stay false
    // and later requests would be ignored.
    ReopenRewardedGate();
}

void AdsManager::ReopenRewardedGate() { Tasks::Run(ReopenGate(Ref<AdsManager>(this))); }

void AdsManager::ShowBanner() {
    SdkServices::Mediation()->ShowAdView(BannerAdUnitId);
    // Records that the game wants the banner on screen. The app-open code reads this to know what
    // to hide and what to bring back.
    isBannerAdPresent = true;
}

void AdsManager::HideBanner() {
    SdkServices::Mediation()->HideAdView(BannerAdUnitId);
    isBannerAdPresent = false;
}

void AdsManager::ShowMRecAdBanner() {
    SdkServices::Mediation()->ShowAdView(MRecAdUnitId);
    isRectBannerAdPresent = true;
}

void AdsManager::HideMRecAdBanner() {
    isRectBannerAdPresent = false;
    SdkServices::Mediation()->HideAdView(MRecAdUnitId);
}

void AdsManager::HideBannerAppOpen() {
    Debug::Log("HIDE_MAX_Banner");
    // Unlike HideBanner, this leaves isBannerAdPresent set, which is how OnAppOpenDismissedEvent
    // knows to show the banner again.
    SdkServices::Mediation()->HideAdView(BannerAdUnitId);
}

void AdsManager::HideMRecAdBannerAppOpen() { SdkServices::Mediation()->HideAdView(MRecAdUnitId); }

bool AdsManager::AppOpenReady() {
    if (SdkServices::Mediation()->IsReady(AdKind::AppOpen, AppOpenAdUnitId)) return true;
    // The first call that finds no ad only clears this flag and waits for the initial load; from
    // the second one on, a missing ad triggers a new load.
    if (isFirstTimeCall) {
        isFirstTimeCall = false;  // the first load is still under way
        return false;
    }
    LoadAppOpen();
    return false;
}

void AdsManager::ShowAdIfReady() {
    auto sdk = SdkServices::Mediation();
    if (!sdk->IsReady(AdKind::AppOpen, AppOpenAdUnitId)) {
        // Nothing is shown late: the load serves a later call, not this one.
        LoadAppOpen();
        return;
    }
    // A first start asks for the player's consent (the privacy dialog, the consent form) before any
    // ad: an app-open ad over that question would be the game's first words.
    if (PrefsManager::GetPrivacyPolicy() == 0 || AdStage::ConsentShowing()) {
        Debug::Log("AdsManager: no app-open ad before the player has answered the privacy dialog");
        return;
    }
    AdStage::LabelNext("AppOpen");
    sdk->Show(AdKind::AppOpen, AppOpenAdUnitId, "AppOpen");
    // Banners that are up are hidden beneath the app-open ad, with their present flags kept for
    // the return.
    if (isBannerAdPresent) HideBannerAppOpen();
    if (isRectBannerAdPresent) HideMRecAdBannerAppOpen();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused || Insatance != this) return;
    // The flag is used up by one resume. After an interstitial the first return clears it and
    // shows nothing; the next return from the background finds it false and may bring an app-open
    // ad.
    if (isInterstialAdPresent) {
        isInterstialAdPresent = false;  // back from a full-screen ad or the review dialog
        return;
    }
    ShowAdIfReady();
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&) {
    Debug::Log("Interstitial loaded");
    interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode) {
    Debug::Log(adUnitId + "InterstitialAdUnitId");
    Debug::Log("Interstitial failed to load with error code: " + std::to_string(errorCode));
    // Raised before the delay is computed, so the first failure waits 2 and not 1.
    ++interstitialRetryAttempt;
    Invoke(&AdsManager::LoadInterstitial, RetryDelay(interstitialRetryAttempt));
}

void AdsManager::InterstitialFailedToDisplayEvent(const std::string&, int errorCode) {
    // An interstitial standing in for a rewarded video that never showed owes nothing; left set,
    // the flag would pay out when the next ordinary interstitial closes.
    RewardedGiven = false;
    Debug::Log("Interstitial failed to display with error code: " + std::to_string(errorCode));
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const std::string&) {
    if (RewardedGiven) {
        RewardedGiven = false;
        Data::RewardedAdWatched();
    }
    Debug::Log("Interstitial dismissed");
    LoadInterstitial();
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&) {
    Debug::Log("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
    IsRewardedLoaded = true;
}

void AdsManager::OnRewardedAdFailedEvent(const std::string&, int errorCode) {
    Debug::Log("Rewarded ad failed to load with error code: " + std::to_string(errorCode));
    IsRewardedLoaded = false;
    ++rewardedRetryAttempt;
    Invoke(&AdsManager::LoadRewardedAd, RetryDelay(rewardedRetryAttempt));
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int errorCode) {
    Debug::Log("Rewarded ad failed to display with error code: " + std::to_string(errorCode));
    // Loads again at once, without the growing delay, which applies to failed loads only.
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&) { Debug::Log("Rewarded ad displayed"); }

void AdsManager::OnRewardedAdClickedEvent(const std::string&) { Debug::Log("Rewarded ad clicked"); }

void AdsManager::OnRewardedAdDismissedEvent(const std::string&) {
    Debug::Log("Rewarded ad dismissed");
    // Closing only restocks. The reward comes from the separate reward event, so a video closed
    // early pays nothing.
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int) {
    Data::RewardedAdWatched();
    Debug::Log("Rewarded ad received reward");
}

void AdsManager::OnAppOpenDismissedEvent(const std::string&) {
    // Shows again just the views that were up before the ad, then loads the next app-open ad.
    if (isBannerAdPresent) ShowBanner();
    if (isRectBannerAdPresent) ShowMRecAdBanner();
    LoadAppOpen();
}

void AdsManager::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    Impression(info);
    AppmetricaAnalytics::ReportRevenue_Applovin(&info, Format::Banner, "");
    ByteBrewCustom::AdRevEvent(CustomAdType::Banner, "Applovin", info.adUnitId, "Default", info.revenue);
    // The placement is reported here, with the paid impression, because ShowBanner sends no report
    // of its own. Interstitials and rewarded videos report theirs when shown, so their revenue
    // handlers leave it out.
    ByteBrewCustom::Report_Placement(Format::Banner, "Default", "Applovin");
}

void AdsManager::OnMRECAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    Impression(info);
    AppmetricaAnalytics::ReportRevenue_Applovin(&info, Format::MREC, "");
    ByteBrewCustom::AdRevEvent(CustomAdType::MREC, "Applovin", info.adUnitId, "Default", info.revenue);
    ByteBrewCustom::Report_Placement(Format::MREC, "Default", "Applovin");
}

void AdsManager::OnInterstitialAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    Impression(info);
    AppmetricaAnalytics::ReportRevenue_Applovin(&info, Format::Interstitial, "");
    ByteBrewCustom::AdRevEvent(CustomAdType::Interstitial, "Applovin", info.adUnitId, "Default", info.revenue);
}

void AdsManager::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    Impression(info);
    AppmetricaAnalytics::ReportRevenue_Applovin(&info, Format::Rewarded, "");
    // The placement is worked out from Data::AdType when the revenue event arrives, not remembered
    // from the moment of the show.
    ByteBrewCustom::AdRevEvent(CustomAdType::Reward, "Applovin", info.adUnitId, Data::RewardedPlacement(Data::AdType),
                               info.revenue);
}

void AdsManager::OnAppopenAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    Impression(info);
    AppmetricaAnalytics::ReportRevenue_Applovin(&info, Format::AppOpen, "");
    // Carries the same "AppOpen" placement that ShowAdIfReady passes to the show, so both can be
    // matched in the reports.
    ByteBrewCustom::AdRevEvent(CustomAdType::AppOpen, "Applovin", info.adUnitId, "AppOpen", info.revenue);
}
