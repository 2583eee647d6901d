/*
 * Plays the part of an ad network: ad objects request a creative from AdSource, put it on the
 * AdStage and report back through handlers run on one SdkCallbackThread. Results are stored in the
 * object first and the handler is posted afterwards, so a handler finds the new state in place.
 * The callbacks capture a shared pointer to their ad, which keeps it alive until they have run.
 * The thread and the load counters are shared between the SDK and its ads rather than owned by
 * either.
 */
#include "engine/sdk/LocalSecondaryAdSdk.h"

#include <array>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/sdk/AdSource.h"
#include "engine/sdk/AdStage.h"
#include "engine/sdk/ISecondaryBannerView.h"
#include "engine/sdk/ISecondaryInterstitialAd.h"
#include "engine/sdk/ISecondaryRewardedAd.h"
#include "engine/sdk/ISecondaryRewardedInterstitialAd.h"
#include "engine/sdk/SdkCallbackThread.h"

namespace {
using Thread = std::shared_ptr<SdkCallbackThread>;
using Loads = std::shared_ptr<std::array<std::atomic<int>, 6>>;

// An eCPM of 2.5 gives 2500 micro-dollars, or $0.0025 for one impression. Rounding instead of
// truncating keeps tiny values: 0.0006 becomes 1, not 0.
AdValue Paid(const AdCreative& c) {
    // eCPM dollars per thousand = eCPM * 1000 micro-dollars per impression.
    return AdValue{static_cast<std::int64_t>(std::llround(c.ecpm * 1000.0)), "USD", 1};
}

// Handlers are optional, and calling an empty std::function throws, so every optional handler goes
// through this test.
template <class F, class... A>
void Call(const F& f, A... a) {
    if (f) f(a...);
}

// State every local ad object shares: its unit, the callback thread, whether it is destroyed.
struct Base {
    std::string unit;
    Thread thread;
    Loads loads;
    // Atomic because the main thread and handlers on the callback thread may both read it.
    std::atomic<bool> loaded{false};
    std::atomic<bool> destroyed{false};
    // Not atomic, so the Show methods work out the paid value before posting and hand the task a
    // copy of the number.
    AdCreative creative;  // main thread only

    // Counts requests, whether or not they are filled. The kind's numeric value is the index, so
    // it must stay below the array's size of 6.
    void Count(AdKind kind) { ++(*loads)[static_cast<int>(kind)]; }
};

// A fill sets loaded and Show clears it, so one fill allows one show. After Destroy no handler is
// called any more.
class Interstitial : public ISecondaryInterstitialAd, public Base, public std::enable_shared_from_this<Interstitial> {
public:
    void LoadAd() override {
        Count(AdKind::Interstitial);
        auto self = shared_from_this();
        AdSource::Request(LocalSecondaryAdSdk::kNetwork, AdKind::Interstitial, unit, [self](const AdFill& fill) {
            if (self->destroyed) return;
            if (fill.filled) self->creative = fill.creative;
            self->loaded = fill.filled;
            // The destroyed flag is tested again inside the task, because Destroy may run between
            // the fill and the moment the callback thread gets here.
            self->thread->Post([self, fill] {
                if (self->destroyed) return;
                if (fill.filled)
                    Call(self->OnAdLoaded);
                else
                    Call(self->OnAdFailedToLoad, fill.error.message);
            });
        });
    }
    bool IsLoaded() const override { return loaded && !destroyed; }
    bool Show() override {
        // A refusal is told by the return value alone; no handler is posted, unlike in the
        // rewarded kinds.
        if (!IsLoaded() || AdStage::FullScreenShowing()) return false;
        loaded = false;
        auto self = shared_from_this();
        FullScreenAd ad;
        ad.kind = AdKind::Interstitial;
        ad.network = LocalSecondaryAdSdk::kNetwork;
        ad.adUnitId = unit;
        ad.creative = creative;
        ad.onClosed = [self] {
            self->thread->Post([self] {
                if (!self->destroyed) Call(self->OnAdClosed);
            });
        };
        AdStage::Show(std::move(ad));
        AdValue value = Paid(creative);
        // Opening and payment share one task, so OnPaidEvent comes directly after OnAdOpening.
        thread->Post([self, value] {
            if (self->destroyed) return;
            Call(self->OnAdOpening);
            Call(self->OnPaidEvent, value);
        });
        return true;
    }
    // Sets only the flag: tasks already queued still run, but find it set and call nothing.
    void Destroy() override { destroyed = true; }
};

// Meant to be reused: Show uses up the fill, and another LoadAd makes the same object ready again
// with its handlers still in place.
class Rewarded : public ISecondaryRewardedAd, public Base, public std::enable_shared_from_this<Rewarded> {
public:
    void LoadAd() override {
        Count(AdKind::Rewarded);
        auto self = shared_from_this();
        AdSource::Request(LocalSecondaryAdSdk::kNetwork, AdKind::Rewarded, unit, [self](const AdFill& fill) {
            if (fill.filled) self->creative = fill.creative;
            // A load without a fill also clears loaded, so the latest answer decides whether Show
            // is accepted.
            self->loaded = fill.filled;
            self->thread->Post([self, fill] {
                if (fill.filled)
                    Call(self->OnAdLoaded);
                else
                    Call(self->OnAdFailedToLoad, fill.error.message);
            });
        });
    }
    bool IsLoaded() const override { return loaded; }
    bool Show() override {
        auto self = shared_from_this();
        if (!loaded || AdStage::FullScreenShowing()) {
            // The caller hears of a refusal twice: false at once, and the handler later on the
            // callback thread.
            thread->Post([self] { Call(self->OnAdFailedToShow, std::string("The ad is not ready to be shown.")); });
            return false;
        }
        loaded = false;
        FullScreenAd ad;
        ad.kind = AdKind::Rewarded;
        ad.network = LocalSecondaryAdSdk::kNetwork;
        ad.adUnitId = unit;
        ad.creative = creative;
        // The reward comes from the stage, not from Show: a true result means only that the ad
        // went up.
        ad.onReward = [self] { self->thread->Post([self] { Call(self->OnUserEarnedReward); }); };
        ad.onClosed = [self] { self->thread->Post([self] { Call(self->OnAdClosed); }); };
        AdStage::Show(std::move(ad));
        AdValue value = Paid(creative);
        thread->Post([self, value] {
            Call(self->OnAdOpening);
            Call(self->OnPaidEvent, value);
        });
        return true;
    }
};

// Single use: it is created only from a filled request, so Show does not test loaded, and shown is
// never reset, so a second Show is always refused.
class RewardedInterstitial : public ISecondaryRewardedInterstitialAd,
                             public Base,
                             public std::enable_shared_from_this<RewardedInterstitial> {
public:
    bool shown = false;
    bool Show(std::function<void()> onReward) override {
        auto self = shared_from_this();
        if (shown || AdStage::FullScreenShowing()) {
            thread->Post([self] { Call(self->OnAdFailedToPresent, std::string("The ad has already been shown.")); });
            return false;
        }
        shown = true;
        FullScreenAd ad;
        ad.kind = AdKind::RewardedInterstitial;
        ad.network = LocalSecondaryAdSdk::kNetwork;
        ad.adUnitId = unit;
        ad.creative = creative;
        // The reward callback belongs to this one show and may be empty, since it passes through
        // Call.
        ad.onReward = [self, onReward] { self->thread->Post([onReward] { Call(onReward); }); };
        ad.onClosed = [self] { self->thread->Post([self] { Call(self->OnAdDidDismiss); }); };
        AdStage::Show(std::move(ad));
        AdValue value = Paid(creative);
        thread->Post([self, value] {
            Call(self->OnAdDidPresent);
            Call(self->OnPaidEvent, value);
        });
        return true;
    }
};

// The banner reaches the stage once it is both visible and loaded, in either order: Show before
// the fill leaves the work to the load callback, Show after it does the work itself.
class Banner : public ISecondaryBannerView, public Base, public std::enable_shared_from_this<Banner> {
public:
    bool visible = false;
    void LoadAd() override {
        Count(AdKind::Banner);
        auto self = shared_from_this();
        AdSource::Request(LocalSecondaryAdSdk::kNetwork, AdKind::Banner, unit, [self](const AdFill& fill) {
            if (self->destroyed) return;
            if (fill.filled) self->creative = fill.creative;
            self->loaded = fill.filled;
            // Also covers a reload while the banner is up: the new creative replaces the old one
            // on the stage.
            if (fill.filled && self->visible) self->PutOn();
            self->thread->Post([self, fill] {
                if (self->destroyed) return;
                if (fill.filled)
                    Call(self->OnAdLoaded);
                else
                    Call(self->OnAdFailedToLoad, fill.error.message);
            });
        });
    }
    // Needs a loaded creative. Each call reports one paid impression, so a reload while visible or
    // a repeated Show pays again.
    void PutOn() {
        AdStage::SetView(AdKind::Banner, &creative, LocalSecondaryAdSdk::kNetwork);
        auto self = shared_from_this();
        AdValue value = Paid(creative);
        thread->Post([self, value] {
            if (!self->destroyed) Call(self->OnPaidEvent, value);
        });
    }
    void Show() override {
        visible = true;
        if (loaded && !destroyed) PutOn();
    }
    void Hide() override {
        // The stage is addressed by kind, not by object, so a banner that was never shown must not
        // clear it; visible being false prevents that.
        if (visible && loaded) AdStage::SetView(AdKind::Banner, nullptr);
        visible = false;
    }
    // Once the flag is set, a late fill or a further Show puts nothing on the stage, and queued
    // tasks call no handler.
    void Destroy() override {
        Hide();
        destroyed = true;
    }
};

// T must derive from Base. Creating it through make_shared is what lets its methods call
// shared_from_this, and the fields are filled before anyone else holds the pointer.
template <class T>
std::shared_ptr<T> Make(const std::string& unit, const Thread& thread, const Loads& loads) {
    auto ad = std::make_shared<T>();
    ad->unit = unit;
    ad->thread = thread;
    ad->loads = loads;
    return ad;
}
}  // namespace

LocalSecondaryAdSdk::LocalSecondaryAdSdk()
    : thread_(std::make_shared<SdkCallbackThread>()), loads_(std::make_shared<std::array<std::atomic<int>, 6>>()) {
    for (auto& n : *loads_) n = 0;
}

// Drops only the SDK's own references; ads still held elsewhere keep the callback thread and
// counters alive.
LocalSecondaryAdSdk::~LocalSecondaryAdSdk() = default;

std::shared_ptr<ISecondaryInterstitialAd> LocalSecondaryAdSdk::CreateInterstitial(const std::string& adUnitId) {
    return Make<Interstitial>(adUnitId, thread_, loads_);
}

std::shared_ptr<ISecondaryRewardedAd> LocalSecondaryAdSdk::CreateRewarded(const std::string& adUnitId) {
    return Make<Rewarded>(adUnitId, thread_, loads_);
}

void LocalSecondaryAdSdk::LoadRewardedInterstitial(
    const std::string& adUnitId,
    std::function<void(std::shared_ptr<ISecondaryRewardedInterstitialAd>, const std::string& error)> done) {
    // Counted here because this kind's ad object does not exist until the request is filled.
    ++(*loads_)[static_cast<int>(AdKind::RewardedInterstitial)];
    // Local copies are captured instead of this, so a request answered after the SDK is gone still
    // has a thread to post to.
    Thread thread = thread_;
    Loads loads = loads_;
    AdSource::Request(kNetwork, AdKind::RewardedInterstitial, adUnitId,
                      [thread, loads, adUnitId, done](const AdFill& fill) {
                          std::shared_ptr<RewardedInterstitial> ad;
                          if (fill.filled) {
                              ad = Make<RewardedInterstitial>(adUnitId, thread, loads);
                              ad->creative = fill.creative;
                              ad->loaded = true;
                          }
                          // Without a fill, ad is still null and the message goes along. Unlike
                          // the handlers, done is called without an emptiness test, so it must
                          // hold a function.
                          thread->Post([ad, done, fill] { done(ad, fill.filled ? "" : fill.error.message); });
                      });
}

// Size and position are ignored: the stage is told only the kind, creative and network.
std::shared_ptr<ISecondaryBannerView> LocalSecondaryAdSdk::CreateBanner(const std::string& adUnitId,
                                                                        SecondaryBannerSize, AdViewPosition) {
    if (adUnitId.empty()) throw std::invalid_argument("an ad unit id is required");
    return Make<Banner>(adUnitId, thread_, loads_);
}

// Covers posted callbacks only; a request AdSource has not answered yet has posted nothing to wait
// for.
void LocalSecondaryAdSdk::Flush() { thread_->Flush(); }

int LocalSecondaryAdSdk::loadsRequested(AdKind kind) const { return (*loads_)[static_cast<int>(kind)]; }
