/*
 * Holds the state of the ads on screen and moves it forward in real time. Show, SetView and
 * AskConsent put something up, Tick counts the time and grants the reward, and Finish takes a
 * full-screen ad down. Those three first call Install, which registers a system with the engine to
 * drive Tick and sync the view. The closing and consent callbacks run after their own state is
 * cleared, so they may put up the next thing themselves.
 */
#include "engine/sdk/AdStage.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdStageView.h"

namespace {
struct Stage {
    std::optional<FullScreenAd> current;
    float elapsed = 0;
    bool rewardEarned = false;
    std::optional<AdCreative> banner, mrec;
    std::string label;
    std::function<void(bool)> consent;
    float consentElapsed = 0;
    std::vector<AdShown> history;
};

Stage& S() {
    static Stage s;
    return s;
}

class StageSystem : public EngineSystem {
public:
    void AfterUpdate() override { AdStage::Tick(Time::unscaledDeltaTime); }
    void EndFrame() override { AdStageView::Sync(); }
    void Reset() override { AdStage::Reset(); }
};

bool installed = false;

// How long an ad stays up under autoClose, before the small extra that Tick adds for rewarded ads.
float FullDuration(const FullScreenAd& ad) {
    if (ad.kind == AdKind::Rewarded || ad.kind == AdKind::RewardedInterstitial) return AdStage::videoSeconds;
    return AdStage::interstitialSeconds;
}

// A label is used up by one record, so the next show has an empty placement unless LabelNext is
// called again.
void Record(AdKind kind, const std::string& network, const std::string& creative) {
    Stage& s = S();
    s.history.push_back({kind, network, s.label, creative, static_cast<double>(Time::unscaledTime)});
    s.label.clear();
}

void Finish(bool completed) {
    Stage& s = S();
    if (!s.current) return;
    // Moved out and cleared before onClosed runs, so the callback finds the stage free for another
    // Show.
    FullScreenAd ad = std::move(*s.current);
    s.current.reset();
    char line[200];
    std::snprintf(line, sizeof line, "Ad: %s from %s closed after %.1f s%s", ToString(ad.kind), ad.network.c_str(),
                  static_cast<double>(s.elapsed),
                  ad.kind == AdKind::Rewarded || ad.kind == AdKind::RewardedInterstitial
                      ? (completed ? " (watched to the end)" : " (closed early: no reward)")
                      : "");
    Debug::Log(line);
    if (ad.onClosed) ad.onClosed();
    // An application that is already paused is left alone, as the pair of calls would otherwise
    // end that pause.
    if (AdStage::inWindow && !Application::isPaused) {
        Application::SetPaused(true);
        Application::SetPaused(false);
    }
}
}  // namespace

void AdStage::Install() {
    if (installed) return;
    installed = true;
    // The engine is handed a plain pointer, so the system must outlive this call.
    static StageSystem system;
    Engine::AddSystem(&system);
}

bool AdStage::Show(FullScreenAd ad) {
    Install();
    Stage& s = S();
    if (s.current) return false;
    Debug::Log(std::string("Ad: ") + ToString(ad.kind) + " from " + ad.network + " shown (creative " + ad.creative.id +
               ")");
    Record(ad.kind, ad.network, ad.creative.id);
    s.current = std::move(ad);
    s.elapsed = 0;
    s.rewardEarned = false;
    return true;
}

bool AdStage::FullScreenShowing() { return S().current.has_value(); }

bool AdStage::AskConsent(std::function<void(bool consent)> answered) {
    Install();
    Stage& s = S();
    if (s.current || s.consent) return false;
    Debug::Log("Ad: consent form shown");
    // An empty callback would read as no form showing, so one that does nothing takes its place.
    s.consent = answered ? std::move(answered) : [](bool) {};
    s.consentElapsed = 0;
    return true;
}

bool AdStage::ConsentShowing() { return static_cast<bool>(S().consent); }

void AdStage::AnswerConsent(bool consent) {
    Stage& s = S();
    if (!s.consent) return;
    // Cleared before the call so that the callback may ask again; a moved-from std::function is
    // not guaranteed to be empty, hence the explicit null.
    auto answered = std::move(s.consent);
    s.consent = nullptr;
    answered(consent);
}

bool AdStage::Blocking() { return FullScreenShowing() || ConsentShowing(); }

// Points into the stage's own state, so it must not be kept after the ad closes.
const FullScreenAd* AdStage::Current() { return S().current ? &*S().current : nullptr; }

float AdStage::Elapsed() { return S().elapsed; }

bool AdStage::Rewarded() {
    const FullScreenAd* ad = Current();
    return ad && (ad->kind == AdKind::Rewarded || ad->kind == AdKind::RewardedInterstitial);
}

bool AdStage::RewardEarned() { return S().rewardEarned; }

// Four seconds in, a 10 s rewarded video has 6 left, while an interstitial whose close button
// comes at 3 s gives 0.
float AdStage::Remaining() {
    if (!Current()) return 0;
    float until = Rewarded() ? videoSeconds : closeButtonAfter;
    return std::max(0.0f, until - S().elapsed);
}

// A rewarded ad can be skipped from its first moment; the other kinds wait for the close button.
bool AdStage::Closable() { return Current() && (Rewarded() || S().elapsed >= closeButtonAfter); }

void AdStage::Close() {
    if (!Closable()) return;
    Finish(S().rewardEarned);
}

void AdStage::ClickCreative() {
    if (const FullScreenAd* ad = Current(); ad && ad->onClicked) ad->onClicked();
}

void AdStage::SetView(AdKind slot, const AdCreative* creative, const std::string& network) {
    Install();
    // MRec has its own slot; every other kind lands in the banner's.
    std::optional<AdCreative>& view = slot == AdKind::MRec ? S().mrec : S().banner;
    bool wasShown = view.has_value();
    if (creative) {
        // Setting the same creative again refreshes its content without a second log line or
        // history entry.
        if (!wasShown || view->id != creative->id) {
            Debug::Log(std::string("Ad: ") + ToString(slot) + " from " + network + " shown (creative " + creative->id +
                       ")");
            Record(slot, network, creative->id);
        }
        view = *creative;
    } else if (wasShown) {
        Debug::Log(std::string("Ad: ") + ToString(slot) + " hidden");
        view.reset();
    }
}

const AdCreative* AdStage::View(AdKind slot) {
    const std::optional<AdCreative>& view = slot == AdKind::MRec ? S().mrec : S().banner;
    return view ? &*view : nullptr;
}

void AdStage::LabelNext(const std::string& placement) { S().label = placement; }

const std::vector<AdShown>& AdStage::History() { return S().history; }

void AdStage::Tick(float realSeconds) {
    Stage& s = S();
    if (s.consent) {
        s.consentElapsed += std::max(0.0f, realSeconds);
        // The refusal's callback may show an ad, which then receives this tick's time below.
        if (autoClose && s.consentElapsed >= interstitialSeconds) AnswerConsent(false);
    }
    if (!s.current) return;
    s.elapsed += std::max(0.0f, realSeconds);
    if (Rewarded() && !s.rewardEarned && s.elapsed >= videoSeconds) {
        // Set before the callback runs, so the reward is granted once per ad.
        s.rewardEarned = true;
        Debug::Log(std::string("Ad: ") + ToString(s.current->kind) + " from " + s.current->network +
                   " watched to the end: reward due");
        // Copy: the callback may close the ad.
        if (auto reward = s.current->onReward) reward();
    }
    // The ad is tested again because the reward callback may have closed it. A 10 s video closes
    // itself at 10.5 s, half a second after its reward.
    if (autoClose && s.current && s.elapsed >= FullDuration(*s.current) + (Rewarded() ? 0.5f : 0.0f))
        Finish(s.rewardEarned);
}

// Pending callbacks are dropped without being called, so an ad cut off here reports neither a
// reward nor a close.
void AdStage::Reset() {
    Stage& s = S();
    s.current.reset();
    s.elapsed = 0;
    s.rewardEarned = false;
    s.banner.reset();
    s.mrec.reset();
    s.label.clear();
    s.consent = nullptr;
    s.history.clear();
    AdStageView::Forget();
}
