/*
 * Hands ad unit ids to ordered lists of ad slots, then serves show requests by walking those lists
 * from the front. Awake lets settings replace the scene's ids and starts the set-up routines,
 * which enable the slots gradually. A slot is paired with its id purely by position, so the
 * handler and id lists must keep the same order. The show methods report through their result
 * whether a slot took the request, which lets the caller turn elsewhere on false.
 */
#include "ads/AdsMediatorManagerZR.h"

#include <sstream>

#include "ads/AdMob_InterstitialHandler.h"
#include "ads/AdMob_RewardedInderstitialHandler.h"
#include "ads/AdMob_RewardedVideoHandler.h"
#include "analytics/firebasecall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/sdk/IProgressionAnalytics.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/Settings.h"

namespace {
// "a, b" -> {"a", "b"}; the setting replaces the scene's list when it is set.
void IdsFromSetting(const char* key, std::vector<std::string>& ids) {
    std::string value = Settings::Get(key);
    if (value.empty()) return;
    // From here the scene's list is gone, even if the setting turns out to hold nothing but spaces
    // and commas.
    ids.clear();
    std::stringstream in(value);
    std::string id;
    while (std::getline(in, id, ',')) {
        size_t b = id.find_first_not_of(' '), e = id.find_last_not_of(' ');
        // Blank entries are dropped rather than kept as gaps, so "x, ,y" puts x in slot 0 and y in
        // slot 1. For " ab " b is 1 and e is 2, which gives a length of 2.
        if (b != std::string::npos) ids.push_back(id.substr(b, e - b + 1));
    }
}

// Returns null both for an index past the end and for an unbound entry, so one bad slot costs a
// warning and the remaining slots are still filled.
template <class H>
H* Slot(const std::vector<Ref<H>>& handlers, size_t i, const char* list) {
    H* h = i < handlers.size() ? handlers[i].get() : nullptr;
    if (!h) Debug::LogWarning(std::string("AdsMediatorManagerZR: no slot ") + std::to_string(i) + " in " + list);
    return h;
}

// Gives slot i the id at i and enables it, one slot every 0.3 s. The lists are the component's
// own and are read as the routine goes (it runs on that component and ends with it).
template <class H, class Fill>
Routine FillSlots(const std::vector<Ref<H>>& handlers, const std::vector<std::string>& ids, const char* list,
                  Fill fill) {
    // The ids drive the loop: with three ids and two handlers, index 2 only logs a warning, while
    // handlers beyond the last id are left untouched.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (H* h = Slot(handlers, i, list)) {
            // The id must be in place before the slot is enabled, because enabling lets the slot
            // start and make requests with it.
            fill(*h, ids[i]);
            h->SetEnabled(true);
        }
        co_await WaitForSeconds{0.3f};
    }
    co_await WaitForSeconds{0.1f};
}
}  // namespace

void AdsMediatorManagerZR::Register() {
    ComponentRegistry::Register<AdsMediatorManagerZR>("AdsMediatorManagerZR")
        .Field("interstitalAdUnitIds", &AdsMediatorManagerZR::interstitalAdUnitIds)
        .Field("rewardAdUnitIds", &AdsMediatorManagerZR::rewardAdUnitIds)
        .Field("rewardInterstitialAdUnitIds", &AdsMediatorManagerZR::rewardInterstitialAdUnitIds)
        .Field("interHandlers", &AdsMediatorManagerZR::interHandlers)
        .Field("rewardedHandlers", &AdsMediatorManagerZR::rewardedHandlers)
        .Field("RewardedInderstitialHandlers", &AdsMediatorManagerZR::RewardedInderstitialHandlers);
}

void AdsMediatorManagerZR::Awake() {
    if (!instance) instance = this;
    DontDestroyOnLoad(transform->root()->gameObject);
    // The settings are applied before SetUp starts, since the fill routines read these same lists.
    IdsFromSetting("ads.secondary.interstitial_unit_ids", interstitalAdUnitIds);
    IdsFromSetting("ads.secondary.rewarded_unit_ids", rewardAdUnitIds);
    IdsFromSetting("ads.secondary.rewarded_interstitial_unit_ids", rewardInterstitialAdUnitIds);
    StartCoroutine(SetUp());
}

void AdsMediatorManagerZR::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the first
    // one reachable.
    if (instance == this) instance = nullptr;
}

// The three groups start at about 0, 1 and 2 s. They are started, not awaited, so a long list
// overlaps the next group: four interstitials take 4 x 0.3 + 0.1 = 1.3 s.
Routine AdsMediatorManagerZR::SetUp() {
    StartCoroutine(SetUpInterstitials());
    co_await WaitForSeconds{1.0f};
    StartCoroutine(SetUpRewarded());
    co_await WaitForSeconds{1.0f};
    StartCoroutine(SetUpRewardedInterstitials());
}

Routine AdsMediatorManagerZR::SetUpInterstitials() {
    return FillSlots(interHandlers, interstitalAdUnitIds, "interHandlers",
                     [](AdMob_InterstitialHandler& h, const std::string& id) { h.interstitialID = id; });
}

Routine AdsMediatorManagerZR::SetUpRewarded() {
    return FillSlots(rewardedHandlers, rewardAdUnitIds, "rewardedHandlers",
                     [](AdMob_RewardedVideoHandler& h, const std::string& id) {
                         // Replaces the slot's own wait before its first request; it has to be set
                         // before enabling, as the slot's Start reads it.
                         h.waitTime = 0.01f;
                         h.rewardAdUnitId = id;
                     });
}

Routine AdsMediatorManagerZR::SetUpRewardedInterstitials() {
    return FillSlots(RewardedInderstitialHandlers, rewardInterstitialAdUnitIds, "RewardedInderstitialHandlers",
                     [](AdMob_RewardedInderstitialHandler& h, const std::string& id) {
                         h.waitTime = 0.01f;
                         h.rewardAdUnitId = id;
                     });
}

bool AdsMediatorManagerZR::IsInterstitialAvaliable() {
    for (const auto& h : interHandlers)
        if (h && h->IsInterstitialReady()) return true;
    return false;
}

// Skips slots that are missing or inactive. One that is not ready is asked to load, so a failed
// call also prepares ads for a later one.
bool AdsMediatorManagerZR::showInterstitial(bool isrewarded) {
    for (const auto& ref : interHandlers) {
        AdMob_InterstitialHandler* h = ref.get();
        if (!h || !h->isActiveAndEnabled()) continue;
        if (!h->IsInterstitialReady()) {
            h->requestInterstitial();
            continue;
        }
        // The first ready slot decides the result: if it returns false, the slots after it are not
        // tried.
        return h->ShowInterstitial(isrewarded);
    }
    return false;
}

bool AdsMediatorManagerZR::playRewardedVideo() {
    // Bounded by both lists, so a handler that has no id at its position is never asked.
    for (size_t i = 0; i < rewardAdUnitIds.size() && i < rewardedHandlers.size(); ++i)
        if (AdMob_RewardedVideoHandler* h = rewardedHandlers[i].get(); h && h->ShowRewardedAdmobCheck()) return true;
    return false;
}

bool AdsMediatorManagerZR::playInterstitialRewardedVideo() {
    for (size_t i = 0; i < rewardInterstitialAdUnitIds.size() && i < RewardedInderstitialHandlers.size(); ++i) {
        AdMob_RewardedInderstitialHandler* h = RewardedInderstitialHandlers[i].get();
        if (!h || !h->playRewardedVideo()) continue;
        // The tier follows the list position: index 0 is high, 1 is medium, and 2 or above is
        // default. It is reported only after the slot has accepted.
        std::string tier = i == 0 ? "high" : i == 1 ? "medium" : "default";
        SdkServices::Progression()->AdEvent(ProgressionAdAction::Show, ProgressionAdType::RewardedVideo, "Admob",
                                            "Rewarded_Interstitial_" + tier);
        if (firebasecall::Instance) firebasecall::Instance->Event("Rewarded_interstitial_Shown_" + tier);
        return true;
    }
    return false;
}

void AdsMediatorManagerZR::RequestinterStitial() {
    for (const auto& h : interHandlers)
        if (h) h->requestInterstitial();
}
