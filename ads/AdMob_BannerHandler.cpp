/*
 * Holds one banner of the secondary ad network, loads it hidden and lets callers show, hide,
 * replace or query it. Start turns the configured size and position into SDK values first, because
 * RequestBanner builds the view from those converted fields. Load results come back through a
 * small block of atomic flags that the callback co-owns, so the callback never touches the
 * component itself. DestroyBanner ends by requesting a replacement.
 */
#include "ads/AdMob_BannerHandler.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/IProgressionAnalytics.h"
#include "engine/sdk/ISecondaryBannerView.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"
#include "progress/PrefsManager.h"

// The strings are the names by which data refers to these values and fields, so they must stay as
// they are even if the C++ identifiers change.
void AdMob_BannerHandler::Register() {
    ComponentRegistry::Enum<BannerSize>("BannerSize", {{"Banner", BannerSize::Banner},
                                                       {"SmartBanner", BannerSize::SmartBanner},
                                                       {"MediumRectangle", BannerSize::MediumRectangle},
                                                       {"IABBanner", BannerSize::IABBanner},
                                                       {"Leaderboard", BannerSize::Leaderboard},
                                                       {"Adaptive", BannerSize::Adaptive}});
    ComponentRegistry::Enum<BannerPosition>("BannerPosition", {{"Bottom", BannerPosition::Bottom},
                                                               {"Top", BannerPosition::Top},
                                                               {"TopLeft", BannerPosition::TopLeft},
                                                               {"TopRight", BannerPosition::TopRight},
                                                               {"BottomLeft", BannerPosition::BottomLeft},
                                                               {"BottomRight", BannerPosition::BottomRight},
                                                               {"Center", BannerPosition::Center}});
    ComponentRegistry::Register<AdMob_BannerHandler>("AdMob_BannerHandler")
        .Field("bannerID", &AdMob_BannerHandler::bannerID)
        .Field("m_bannerSize", &AdMob_BannerHandler::m_bannerSize)
        .Field("m_bannerPosition", &AdMob_BannerHandler::m_bannerPosition)
        .Field("dontDestroyOnLoad", &AdMob_BannerHandler::dontDestroyOnLoad);
}

AdViewPosition AdMob_BannerHandler::ToSdk(BannerPosition p) {
    switch (p) {
        case BannerPosition::Bottom:
            return AdViewPosition::BottomCenter;
        case BannerPosition::Top:
            return AdViewPosition::TopCenter;
        case BannerPosition::TopLeft:
            return AdViewPosition::TopLeft;
        case BannerPosition::TopRight:
            return AdViewPosition::TopRight;
        case BannerPosition::BottomLeft:
            return AdViewPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return AdViewPosition::BottomRight;
        case BannerPosition::Center:
            return AdViewPosition::Centered;
    }
    // Reached only by a value outside the enum, for example a bad number cast to BannerPosition;
    // it gets the same place as Bottom.
    return AdViewPosition::BottomCenter;
}

SecondaryBannerSize AdMob_BannerHandler::ToSdk(BannerSize s) {
    switch (s) {
        case BannerSize::Banner:
            return SecondaryBannerSize::Banner;
        case BannerSize::SmartBanner:
            return SecondaryBannerSize::SmartBanner;
        case BannerSize::MediumRectangle:
            return SecondaryBannerSize::MediumRectangle;
        case BannerSize::IABBanner:
            return SecondaryBannerSize::IABBanner;
        case BannerSize::Leaderboard:
            return SecondaryBannerSize::Leaderboard;
        case BannerSize::Adaptive:
            return SecondaryBannerSize::Adaptive;
    }
    // An out-of-range size falls back to Adaptive, which is also the field's default.
    return SecondaryBannerSize::Adaptive;
}

void AdMob_BannerHandler::Start() {
    // Both conversions must come before the request below, otherwise the view would be built with
    // the default position and size instead of the configured ones.
    adPosition = ToSdk(m_bannerPosition);
    adSize = ToSdk(m_bannerSize);
    // A missing preference reads as 0 and counts as "ads not removed", so a fresh install loads a
    // banner.
    if (PlayerPrefs::GetInt(PrefsManager::RemoveAds, 0) == 0) RequestBanner(false);
    // Only a root object is made persistent; a child stays tied to the lifetime of its parent.
    if (dontDestroyOnLoad && !transform->parent()) DontDestroyOnLoad(gameObject);
}

void AdMob_BannerHandler::OnDestroy() {
    // Letting go of the shared pointer only drops this component's reference, so the view is told
    // explicitly to tear itself down.
    if (bannerView) bannerView->Destroy();
}

// Clears the old result first, so that a query made while the new banner is loading does not
// report on its predecessor.
void AdMob_BannerHandler::RequestBanner(bool isshow) {
    flags_->isLoaded = false;
    flags_->notLoadDuetoEcpm = false;
    isshowBanner = isshow;
    try {
        if (bannerView) bannerView->Destroy();
        bannerView = SdkServices::SecondaryAds()->CreateBanner(bannerID, adSize, adPosition);
    } catch (const std::exception& e) {
        SdkServices::Progression()->ErrorEvent(ErrorSeverity::Warning, std::string("Admob Request Error 1") + e.what());
    }
    // The pointer is still null when creation threw on a first request, because the assignment
    // never took place; there is then nothing to attach handlers to.
    if (!bannerView) return;
    // The lambda copies this shared pointer, which keeps the flags alive even if the SDK reports a
    // failure after the component has been destroyed.
    std::shared_ptr<Flags> flags = flags_;
    bannerView->OnAdFailedToLoad = [flags](const std::string& error) {
        // Matches the phrase anywhere in the error text, so a prefix or code around it does no
        // harm. An error without it still clears isLoaded but leaves the eCPM flag false.
        if (error.find("No ads meet eCPM floor") != std::string::npos) {
            flags->notLoadDuetoEcpm = true;
            Debug::Log("NotLoadDuetoEcpm");
        }
        flags->isLoaded = false;
    };
    bannerView->OnAdOpening = [] { Debug::Log("HandleAdOpened event received"); };
    bannerView->OnAdClosed = [] { Debug::Log("HandleAdClosed event received"); };
    try {
        // Loading starts only after the handlers are attached, so a quick failure is not missed.
        // The Hide that follows keeps the banner off screen until bannerShow.
        bannerView->LoadAd();
        bannerView->Hide();
    } catch (const std::exception& e) {
        SdkServices::Progression()->ErrorEvent(ErrorSeverity::Warning, std::string("Admob Request Error 2") + e.what());
    }
}

void AdMob_BannerHandler::bannerShow() {
    if (!bannerView) return;
    CalledFromShow = true;
    bannerView->Show();
    Debug::Log("ShowCalled");
}

void AdMob_BannerHandler::bannerHide() {
    if (bannerView) bannerView->Hide();
}

void AdMob_BannerHandler::DestroyBanner() {
    if (bannerView) {
        flags_->isLoaded = false;
        bannerView->Destroy();
        // Clearing the pointer keeps RequestBanner from calling Destroy a second time on the same
        // view.
        bannerView = nullptr;
    }
    RequestBanner(false);
}

bool AdMob_BannerHandler::isBannerAvailable() {
    // Read once into a local, because the SDK's thread may change the flag between the log line
    // and the return.
    bool loaded = flags_->isLoaded;
    Debug::Log(std::string("Is Loaded ") + (loaded ? "True" : "False") + " name" + gameObject->name);
    return loaded;
}
