/*
 * Plays an ad network on this machine. Full-screen ads live in slots that go from loading to
 * loaded and back to empty when shown; banner-like views keep a longer-lived state per ad unit, in
 * which being wanted on screen and being loaded are separate flags. Both get their creatives from
 * AdSource, appear on AdStage and report through the handlers registered for their kind. Callbacks
 * left with those two hold a weak token, so they do nothing once this object is gone.
 */
#include "engine/sdk/LocalMediationSdk.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/AdSource.h"
#include "engine/sdk/AdStage.h"

namespace {
// Lets H return a reference for a kind without registered handlers; its empty functions are
// skipped by Call.
const MediationAdHandlers kNone{};

template <class F, class... A>
void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}
}  // namespace

void LocalMediationSdk::SetSdkKey(const std::string& key) { key_ = key; }

void LocalMediationSdk::InitializeSdk(std::function<void()> onInitialized) {
    if (initialized_) {
        Call(onInitialized);
        return;
    }
    if (initializing_) return;
    initializing_ = true;
    // alive_ is owned by this object alone, so the weak pointer expires with it; the check has to
    // come before the first use of `this`.
    std::weak_ptr<bool> alive = alive_;
    // Initialisation completes on a later frame, as a real SDK's does.
    MainThread::Post([this, alive, onInitialized = std::move(onInitialized)] {
        if (alive.expired()) return;
        initialized_ = true;
        initializing_ = false;
        Call(onInitialized);
    });
}

void LocalMediationSdk::SetHandlers(AdKind kind, MediationAdHandlers handlers) {
    handlers_[kind] = std::move(handlers);
}

const MediationAdHandlers& LocalMediationSdk::H(AdKind kind) const {
    auto it = handlers_.find(kind);
    return it == handlers_.end() ? kNone : it->second;
}

std::string LocalMediationSdk::FormatLabel(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "BANNER";
        case AdKind::MRec:
            return "MREC";
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::RewardedInterstitial:
            return "REWARDED_INTER";
        case AdKind::AppOpen:
            return "APPOPEN";
    }
    return "";
}

void LocalMediationSdk::Load(AdKind kind, const std::string& adUnitId) {
    // The key holds both kind and unit id, so one id used for two kinds has two independent slots.
    Slot& slot = slots_[{kind, adUnitId}];
    // A load while one runs or an ad waits is ignored, as networks do.
    if (slot.loading || slot.loaded) return;
    slot.loading = true;
    ++loads_[kind];
    std::weak_ptr<bool> alive = alive_;
    AdSource::Request(kNetwork, kind, adUnitId, [this, alive, kind, adUnitId](const AdFill& fill) {
        if (alive.expired()) return;
        Slot& s = slots_[{kind, adUnitId}];
        // Cleared before the handlers run, so an onLoadFailed handler may call Load again at once
        // and is not turned away as already loading.
        s.loading = false;
        if (fill.filled) {
            s.loaded = true;
            s.creative = fill.creative;
            Call(H(kind).onLoaded, adUnitId);
        } else {
            Call(H(kind).onLoadFailed, adUnitId, fill.error.code);
        }
    });
}

bool LocalMediationSdk::IsReady(AdKind kind, const std::string& adUnitId) const {
    auto it = slots_.find({kind, adUnitId});
    return it != slots_.end() && it->second.loaded;
}

void LocalMediationSdk::Show(AdKind kind, const std::string& adUnitId, const std::string& placement) {
    auto it = slots_.find({kind, adUnitId});
    // A show refused because another full-screen ad is up gets the same code, but keeps its loaded
    // ad for a later try.
    if (it == slots_.end() || !it->second.loaded || AdStage::FullScreenShowing()) {
        Call(H(kind).onDisplayFailed, adUnitId, kNotReady);
        return;
    }
    AdCreative creative = it->second.creative;
    // The creative is copied out and the slot emptied before a handler is called, so a Load made
    // from onDisplayed is accepted.
    it->second.loaded = false;  // one show per load
    std::weak_ptr<bool> alive = alive_;
    FullScreenAd ad;
    ad.kind = kind;
    ad.network = kNetwork;
    ad.adUnitId = adUnitId;
    ad.creative = creative;
    // Only this kind gets a reward callback here, and the reward is fixed at one "coins".
    if (kind == AdKind::Rewarded)
        ad.onReward = [this, alive, adUnitId] {
            if (!alive.expired()) Call(H(AdKind::Rewarded).onReceivedReward, adUnitId, std::string("coins"), 1);
        };
    ad.onClosed = [this, alive, kind, adUnitId] {
        if (!alive.expired()) Call(H(kind).onHidden, adUnitId);
    };
    ad.onClicked = [this, alive, kind, adUnitId] {
        if (!alive.expired()) Call(H(kind).onClicked, adUnitId);
    };
    if (!placement.empty()) AdStage::LabelNext(placement);
    AdStage::Show(std::move(ad));
    Call(H(kind).onDisplayed, adUnitId);
    // Revenue is reported at display, without waiting for the ad to close: an eCPM of 8 pays 0.008
    // per show.
    Call(H(kind).onRevenuePaid, adUnitId,
         AdInfo{adUnitId, FormatLabel(kind), kNetworkName, creative.RevenuePerImpression()});
}

void LocalMediationSdk::CreateAdView(AdKind kind, const std::string& adUnitId, AdViewPosition position) {
    // An entry made earlier by ShowAdView or a setter is reused, so its visible flag, extras and
    // colour survive creation. Only kind, position and the load state are set anew.
    AdViewState& v = views_[adUnitId];
    v.kind = kind;
    v.position = position;
    v.loaded = false;
    v.created = true;
    std::weak_ptr<bool> alive = alive_;
    ++loads_[kind];
    AdSource::Request(kNetwork, kind, adUnitId, [this, alive, kind, adUnitId](const AdFill& fill) {
        if (alive.expired()) return;
        auto it = views_.find(adUnitId);
        if (it == views_.end()) return;
        if (!fill.filled) {
            // The visible flag stays as it was, so a later CreateAdView that fills still puts the
            // view on screen.
            Call(H(kind).onLoadFailed, adUnitId, fill.error.code);
            return;
        }
        it->second.loaded = true;
        it->second.creative = fill.creative;
        Call(H(kind).onLoaded, adUnitId);
        if (it->second.visible) PutViewOnStage(adUnitId);
    });
}

void LocalMediationSdk::SetAdViewExtraParameter(const std::string& adUnitId, const std::string& key,
                                                const std::string& value) {
    views_[adUnitId].extras[key] = value;
}

void LocalMediationSdk::SetAdViewBackgroundColor(const std::string& adUnitId, Color color) {
    views_[adUnitId].background = color;
}

void LocalMediationSdk::PutViewOnStage(const std::string& adUnitId) {
    AdViewState& v = views_[adUnitId];
    // The stage is addressed by two view slots, and every kind other than MRec goes to the banner
    // one.
    AdKind slot = v.kind == AdKind::MRec ? AdKind::MRec : AdKind::Banner;
    // Compares creative ids, so calling ShowAdView twice while the same creative is up pays once;
    // hiding the view in between makes the second show a new impression.
    bool wasOn = AdStage::View(slot) && AdStage::View(slot)->id == v.creative.id;
    if (!wasOn) AdStage::LabelNext("Default");  // ad views have no placement of their own
    AdStage::SetView(slot, &v.creative, kNetwork);
    // An impression each time the view comes on screen.
    if (!wasOn)
        Call(H(v.kind).onRevenuePaid, adUnitId,
             AdInfo{adUnitId, FormatLabel(v.kind), kNetworkName, v.creative.RevenuePerImpression()});
}

void LocalMediationSdk::ShowAdView(const std::string& adUnitId) {
    // A view asked for before it is created (before the SDK is up) shows once it has loaded.
    AdViewState& v = views_[adUnitId];
    v.visible = true;
    if (v.loaded) PutViewOnStage(adUnitId);
}

void LocalMediationSdk::HideAdView(const std::string& adUnitId) {
    auto it = views_.find(adUnitId);
    if (it == views_.end()) return;
    it->second.visible = false;
    // A view that was never created still has the default kind Banner, so going on would clear the
    // banner slot for a unit that may be something else.
    if (!it->second.created) return;
    AdKind slot = it->second.kind == AdKind::MRec ? AdKind::MRec : AdKind::Banner;
    AdStage::SetView(slot, nullptr);
}

// Counts requests sent to AdSource, from Load and CreateAdView together; a Load that was ignored
// adds nothing.
int LocalMediationSdk::loadsRequested(AdKind kind) const {
    auto it = loads_.find(kind);
    return it == loads_.end() ? 0 : it->second;
}

bool LocalMediationSdk::adViewVisible(const std::string& adUnitId) const {
    auto it = views_.find(adUnitId);
    return it != views_.end() && it->second.visible;
}

// An unknown unit and an unset key both give empty text, and neither lookup adds an entry.
std::string LocalMediationSdk::adViewExtra(const std::string& adUnitId, const std::string& key) const {
    auto it = views_.find(adUnitId);
    if (it == views_.end()) return "";
    auto e = it->second.extras.find(key);
    return e == it->second.extras.end() ? "" : e->second;
}
