/*
 * Runs the ad managers and the secondary network's slots frame by frame against an ad server on
 * the same machine, then checks what was requested, shown, logged and paid. The server and the
 * secondary SDK answer on threads of their own, so a test steps frames, flushes the SDK or waits
 * in real time before it reads a result. Request counts and the list of filled units are shared
 * with the server's thread under one mutex. Tests that never call UseServer leave the networks on
 * the setup they inherit. The last two tests need no mediator: they check the conversion of ad
 * revenue and the limits on prices.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "ads/AdMob_InterstitialHandler.h"
#include "ads/AdMob_RewardedInderstitialHandler.h"
#include "ads/AdMob_RewardedVideoHandler.h"
#include "ads/AdsMediatorManagerZR.h"
#include "ads/SecondaryRevenue.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "tests/ads/AdsWorld.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {
// Throws std::bad_variant_access when the value holds another type, so a parameter sent as a
// number fails the test instead of being converted.
std::string Text(const AnalyticsValue& v) { return std::get<std::string>(v); }

// An ad server on 127.0.0.1 that fills only the ad units listed in `filled` and counts the
// requests per unit.
class AdServer {
public:
    AdServer() {
        // Runs on the server's thread while the test reads the counts, hence the lock. The hit and
        // the fill decision are taken together under it; the reply is built after it is released.
        server.server.Get("/ad", [this](const httplib::Request& req, httplib::Response& res) {
            std::string unit = req.get_param_value("unit");
            bool fill;
            {
                std::lock_guard lock(mutex);
                // Counted before the decision, so refused requests show up in Hits too.
                ++hits[unit];
                fill = fillAll || filled.count(unit);
            }
            res.set_content(fill ? R"({"fill": true, "creative": {"id": "srv", "picture": "p", "ecpm": 2.5}})"
                                 : R"({"fill": false, "error": 204, "message": "No fill"})",
                            "application/json");
        });
        server.Start();
    }
    // Stopped before the members its handler reads are gone.
    ~AdServer() { server.Stop(); }
    // Looking up a unit that was never requested inserts it with 0, so even this read changes the
    // map and needs the lock.
    int Hits(const std::string& unit) {
        std::lock_guard lock(mutex);
        return hits[unit];
    }
    // Replaces the list instead of adding to it: Filled({}) turns every unit into a no-fill, and
    // leaving out `all` also switches fillAll off.
    void Filled(std::set<std::string> units, bool all = false) {
        std::lock_guard lock(mutex);
        filled = std::move(units);
        fillAll = all;
    }
    std::string Url() const { return server.Url("/ad"); }

    LoopbackServer server;
    std::mutex mutex;
    std::map<std::string, int> hits;
    std::set<std::string> filled;
    bool fillAll = false;
};

class SecondaryNetwork : public AdsWorld {
protected:
    // Points one network at the server and leaves the other alone. Call it before the manager or
    // mediator is made, so that their first loads already go there.
    void UseServer(const char* network) { AdSource::Configure(network, {true, 0.0f, ads.Url()}); }

    // Steps frames (real waits in between, for the loopback answers) until `done` or 5 s real.
    template <class F>
    bool StepUntil(F done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the deadline, so a result that arrives during the last
        // wait still counts as success.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            // Flushed before the step, so that what the SDK's thread has finished is there for
            // this frame to pick up.
            secondary->Flush();
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Waits in real time only (the server's thread counts), 5 s at most.
    template <class F>
    static bool WaitReal(F done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done())
            if (std::chrono::steady_clock::now() > until)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    // Builds a mediator with the given number of slots of each kind. Handler and ad unit id share
    // an index in their two lists, and the id ends in the slot number: the third interstitial slot
    // gets "pub/103", the second rewarded interstitial "pub/302".
    AdsMediatorManagerZR* MakeMediator(int inter, int rewarded, int rewardedInter) {
        GameObject* go = GameObject::Create("Mediator");
        // Kept inactive while the lists are filled, so that the mediator does not start with empty
        // ones.
        go->SetActive(false);
        auto* m = go->AddComponent<AdsMediatorManagerZR>();
        auto slot = [&](const std::string& name) { return GameObject::Create(name, go->transform); };
        for (int i = 1; i <= inter; ++i) {
            auto* s = slot("Inter" + std::to_string(i))->AddComponent<AdMob_InterstitialHandler>();
            // Slots begin disabled, so none of them asks for an ad merely because its component
            // was added.
            s->SetEnabled(false);
            m->interHandlers.push_back(s);
            m->interstitalAdUnitIds.push_back("pub/10" + std::to_string(i));
        }
        for (int i = 1; i <= rewarded; ++i) {
            auto* s = slot("Video" + std::to_string(i))->AddComponent<AdMob_RewardedVideoHandler>();
            s->SetEnabled(false);
            m->rewardedHandlers.push_back(s);
            m->rewardAdUnitIds.push_back("pub/20" + std::to_string(i));
        }
        for (int i = 1; i <= rewardedInter; ++i) {
            auto* s = slot("RewInter" + std::to_string(i))->AddComponent<AdMob_RewardedInderstitialHandler>();
            s->SetEnabled(false);
            m->RewardedInderstitialHandlers.push_back(s);
            m->rewardInterstitialAdUnitIds.push_back("pub/30" + std::to_string(i));
        }
        // Handlers and ids are complete by now; activating the object lets the mediator start on
        // them.
        go->SetActive(true);
        return m;
    }

    AdServer ads;
};

TEST_F(SecondaryNetwork, PrimaryLoadFailuresBackOffTwoFourEightSixteenAndASuccessResets) {
    UseServer(LocalMediationSdk::kNetwork);
    AdsManager* m = MakeManager();
    std::vector<float> failedAt;
    // Each failure schedules the next load 2^n s later, in game time.
    for (int n = 1; n <= 4; ++n) {
        // The attempt counter rises when a failure has been handled, so the time read right after
        // this wait is the start of the delay.
        ASSERT_TRUE(StepUntil([&] { return m->interstitialRetryAttempt == n; })) << n;
        failedAt.push_back(Time::time);
        int hits = ads.Hits("inter");
        float delay = AdsManager::RetryDelay(n);
        // 1 << n doubles with each failure: 2, 4, 8 and 16 s for n from 1 to 4.
        EXPECT_FLOAT_EQ(delay, static_cast<float>(1 << n));
        ASSERT_TRUE(m->IsInvoking(&AdsManager::LoadInterstitial));
        // Filled while the fourth delayed load is still pending, so that load succeeds and the
        // counter falls back to 0.
        if (n == 4) ads.Filled({"inter"});
        // Frame by frame until the delayed load has run: that is when it asked the server.
        while (m->IsInvoking(&AdsManager::LoadInterstitial)) h.Step();
        EXPECT_NEAR(Time::time - failedAt.back(), delay, 0.05f);
        // The load has been called, but its request reaches the server on another thread, so the
        // count may lag behind the frame.
        EXPECT_TRUE(WaitReal([&] { return ads.Hits("inter") == hits + 1; }));
    }
    ASSERT_TRUE(StepUntil([&] { return m->interstitialRetryAttempt == 0; }));
    ASSERT_TRUE(primary->IsReady(AdKind::Interstitial, "inter"));
    // Shown and closed: the reload fails, and the next delay is 2 s again.
    ads.Filled({});
    m->ShowInterstitial();
    h.StepSeconds(3.5f);
    AdStage::Close();
    // Without the reset this failure would be the fifth: the counter would read 5, never 1, and
    // the delay would be 32 s.
    ASSERT_TRUE(StepUntil([&] { return m->interstitialRetryAttempt == 1; }));
    EXPECT_TRUE(m->IsInvoking(&AdsManager::LoadInterstitial));
    float failed = Time::time;
    while (m->IsInvoking(&AdsManager::LoadInterstitial)) h.Step();
    EXPECT_NEAR(Time::time - failed, 2.0f, 0.05f);
}

TEST_F(SecondaryNetwork, TheWalkReloadsEmptySlotsAndShowsTheFirstLoadedOne) {
    UseServer(LocalSecondaryAdSdk::kNetwork);
    ads.Filled({"pub/103"});
    AdsMediatorManagerZR* med = MakeMediator(3, 0, 0);
    h.StepSeconds(1.0f);  // every slot enabled and asked once
    ASSERT_TRUE(StepUntil([&] { return med->IsInterstitialAvaliable(); }));
    // Each slot asks on a thread of its own: the server may hear the third slot before the first.
    ASSERT_TRUE(WaitReal([&] { return ads.Hits("pub/101") > 0 && ads.Hits("pub/102") > 0; }));
    // Exactly one request each: an empty slot does not ask again by itself in this time, so the
    // second request further down comes from the show.
    EXPECT_EQ(ads.Hits("pub/101"), 1);
    EXPECT_EQ(ads.Hits("pub/102"), 1);
    EXPECT_TRUE(med->showInterstitial(false));
    EXPECT_EQ(AdStage::Current()->adUnitId, "pub/103");
    // Showing passes over the two empty slots and has each of them load again, while the third,
    // whose ad is on screen, stays at one request.
    ASSERT_TRUE(StepUntil([&] { return ads.Hits("pub/101") == 2 && ads.Hits("pub/102") == 2; }));
    EXPECT_EQ(ads.Hits("pub/103"), 1);
    h.StepSeconds(3.5f);
    AdStage::Close();
    // None loaded now: every slot is asked again and nothing shows.
    ads.Filled({});
    // Closing the used ad makes the third slot ask again, and this time it gets no fill.
    ASSERT_TRUE(StepUntil([&] { return ads.Hits("pub/103") == 2; }));
    // The server counts a request before its answer is handled, so the SDK's thread and then a few
    // frames must run before the slot is known to be empty.
    secondary->Flush();
    h.StepSeconds(0.2f);
    EXPECT_FALSE(med->showInterstitial(false));
}

TEST_F(SecondaryNetwork, AnInterstitialInRewardedModePaysOnTheFrameAfterItClosesFromTheSdkThread) {
    AdsMediatorManagerZR* med = MakeMediator(1, 0, 0);
    h.StepSeconds(1.5f);
    auto* slot = med->interHandlers[0].get();
    ASSERT_TRUE(slot->IsInterstitialReady());
    PrefsManager::SetCoinsValue(0);
    Data::AdType = 9;
    // The plain show goes first and must leave the balance at 0; the rewarded one then has to
    // account for all of the 500 coins.
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded);
        ASSERT_TRUE(StepUntil([&] { return slot->IsInterstitialReady(); }));
        ASSERT_TRUE(med->showInterstitial(rewarded));
        h.StepSeconds(3.5f);
        AdStage::Close();
        secondary->Flush();  // the closing handler ran on the SDK's thread
        // Closing only raises a flag on the SDK's thread. The slot's next frame pays the coins and
        // clears the flag, so coins change on the main thread and only once.
        EXPECT_EQ(slot->givereward(), rewarded);
        EXPECT_EQ(PrefsManager::GetCoinsValue(), 0) << "not before the slot's next frame";
        h.Step();
        EXPECT_FALSE(slot->givereward());
        EXPECT_EQ(PrefsManager::GetCoinsValue(), rewarded ? 500 : 0);
        EXPECT_EQ(Count("Rewarded_Inter1_Done"), rewarded ? 1 : 0);
        h.StepSeconds(1.0f);
        EXPECT_EQ(PrefsManager::GetCoinsValue(), rewarded ? 500 : 0) << "once";
    }
}

// What the ad requests learn of the network is the reachability the no-ad events are chosen by: a
// server nobody can reach gives the "_No_Internet" event, one that answers (even with no fill)
// the "_Internet" one.
TEST_F(SecondaryNetwork, TheNoAdEventFollowsWhatTheAdRequestsLearntOfTheNetwork) {
    // Starts out reachable, so the change to NotReachable can come only from the failed request.
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    AdSource::Configure(LocalMediationSdk::kNetwork,
                        {true, 0.0f, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ad"});
    AdsManager* m = MakeManager();
    ASSERT_TRUE(StepUntil([] { return Reachability::internetReachability() == NetworkReachability::NotReachable; }));
    Data::AdType = 2;
    m->ShowRewardedAd();
    EXPECT_EQ(Count("No_Rewarded_Avaliable_No_Internet"), 1);

    // Still no ad to show, but the server answers: the no-fill reply alone has to turn
    // reachability back.
    ads.Filled({});
    UseServer(LocalMediationSdk::kNetwork);
    // Asked for directly, so the test need not wait for the retry delay of the earlier failure.
    m->LoadRewardedAd();
    ASSERT_TRUE(StepUntil([] { return Reachability::internetReachability() != NetworkReachability::NotReachable; }));
    h.StepSeconds(0.3f);
    m->ShowRewardedAd();
    EXPECT_EQ(Count("No_Rewarded_Avaliable_Internet"), 1);
}

// The network refuses a show while another full-screen ad is up: each slot says so, sends no
// "_Shown_" event and keeps its ad for later.
TEST_F(SecondaryNetwork, AShowRefusedWhileAnotherAdIsUpIsReportedAsRefused) {
    AdsMediatorManagerZR* med = MakeMediator(1, 1, 1);
    h.StepSeconds(3.5f);
    // Flushed between two runs of frames: the answers arrive on the SDK's thread, and the slots
    // take them up in later frames.
    secondary->Flush();
    h.StepSeconds(0.6f);
    ASSERT_TRUE(med->IsInterstitialAvaliable());
    ASSERT_TRUE(med->RewardedInderstitialHandlers[0]->isLoaded);
    // An ad from neither network holds the stage, so each show below is refused although its slot
    // is loaded.
    FullScreenAd other;
    other.network = "other";
    ASSERT_TRUE(AdStage::Show(other));
    EXPECT_FALSE(med->showInterstitial(true));
    EXPECT_FALSE(med->playRewardedVideo());
    EXPECT_FALSE(med->playInterstitialRewardedVideo());
    secondary->Flush();
    h.Step(2);
    EXPECT_EQ(Count("Video1_Shown_"), 0);
    EXPECT_EQ(Count("Rewarded_interstitial_Shown_high"), 0);
    EXPECT_EQ(AdStage::Current()->network, "other");
    // The refused show asked for rewarded mode; a reward left pending here would be paid for an ad
    // that was never seen.
    EXPECT_FALSE(med->interHandlers[0]->givereward());
    AdStage::Reset();
    // The slot shows the ad it kept. A count of 1 afterwards also proves that the refused attempt
    // logged nothing.
    EXPECT_TRUE(med->playRewardedVideo());
    EXPECT_EQ(Count("Video1_Shown_"), 1);
}

TEST_F(SecondaryNetwork, RemovedAdsStopOnlyTheInterstitialLoads) {
    // Set before the mediator is made, because the slots start loading soon after it becomes
    // active.
    PlayerPrefs::SetInt(PrefsManager::RemoveAds, 1);
    AdsMediatorManagerZR* med = MakeMediator(2, 1, 1);
    h.StepSeconds(3.0f);
    secondary->Flush();
    h.StepSeconds(0.6f);
    EXPECT_EQ(secondary->loadsRequested(AdKind::Interstitial), 0);
    EXPECT_FALSE(med->IsInterstitialAvaliable());
    EXPECT_GE(secondary->loadsRequested(AdKind::Rewarded), 1);
    EXPECT_GE(secondary->loadsRequested(AdKind::RewardedInterstitial), 1);
    EXPECT_TRUE(med->playRewardedVideo());
}

TEST_F(SecondaryNetwork, ARewardedInterstitialFromTheSecondSlotIsMediumAndOneSkippedIsReplaced) {
    UseServer(LocalSecondaryAdSdk::kNetwork);
    // Only the second slot can fill. The slot's position picks the suffix of the event, and the
    // second one reports "medium".
    ads.Filled({"pub/302"});
    AdsMediatorManagerZR* med = MakeMediator(0, 0, 3);
    h.StepSeconds(3.5f);
    auto* second = med->RewardedInderstitialHandlers[1].get();
    ASSERT_TRUE(StepUntil([&] { return second->isLoaded; }));
    ASSERT_TRUE(med->playInterstitialRewardedVideo());
    EXPECT_EQ(Count("Rewarded_interstitial_Shown_medium"), 1);
    auto prog = progression->Records();
    EXPECT_EQ(Text(prog.back().params[3].value), "Rewarded_Interstitial_medium");
    // Skipped before its reward: nothing is paid, and the used ad is let go for a new one.
    int hits = ads.Hits("pub/302");
    PrefsManager::SetCoinsValue(0);
    Data::AdType = 2;
    // Two seconds is short of the point where the reward is earned, so closing now counts as
    // skipped.
    h.StepSeconds(2.0f);
    AdStage::Close();
    ASSERT_TRUE(StepUntil([&] { return ads.Hits("pub/302") == hits + 1; }));
    EXPECT_FALSE(second->isLoaded);
    ASSERT_TRUE(StepUntil([&] { return second->isLoaded; }));
    h.StepSeconds(0.5f);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    // Watched to the end: paid once.
    ASSERT_TRUE(med->playInterstitialRewardedVideo());
    // Ten seconds passes the reward point with the ad still up, so the 500 coins are there before
    // Close, and closing must not add them again.
    h.StepSeconds(10.0f);
    secondary->Flush();
    h.Step(2);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 500);
    AdStage::Close();
    secondary->Flush();
    h.StepSeconds(1.0f);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 500);
}

TEST(SecondaryRevenue, MicroUnitsBecomeDollarsInSinglePrecision) {
    Harness h;
    auto events = std::make_shared<LocalEventAnalytics>();
    auto revenue = std::make_shared<LocalRevenueAnalytics>();
    // These services are global to the process, so the test resets them at its end to keep its
    // recorders out of later tests.
    SdkServices::SetEvents(events);
    SdkServices::SetRevenue(revenue);
    SecondaryRevenue::Report(AdValue{2500, "EUR", 1}, "pub/1", "Inter1", AppmetricaAnalytics::AdFormat::Interstitial);
    auto imp = events->Records().at(0);
    EXPECT_EQ(Text(imp.params[0].value), "admob");
    EXPECT_EQ(Text(imp.params[3].value), "Inter1");
    EXPECT_DOUBLE_EQ(std::get<double>(imp.params[4].value), 0.0025);
    EXPECT_EQ(Text(imp.params[5].value), "USD");
    auto rec = revenue->Records().at(0);
    // Compared exactly: the revenue record holds the float quotient 2500 / 1000000 widened to
    // double, which differs in its last digits from the double 0.0025.
    EXPECT_EQ(std::get<double>(rec.params[0].value), static_cast<double>(2500.0f / 1000000.0f));
    EXPECT_EQ(Text(rec.params[1].value), "USD");
    EXPECT_EQ(Text(rec.params[3].value), "Admob_Native");
    SdkServices::Reset();
}
}  // namespace

// A hostile price is a failed load with one log line, never a revenue figure: 1e308 once passed as
// 1e305 and 1e16 overflowed the micro-dollars into negative revenue.
TEST(AdAnswers, AnEcpmNoNetworkPaysIsRefused) {
    Harness h;
    // One value below the range, two far above it, and 1000.5 just past the upper limit of 1000.
    for (const char* ecpm : {"-1", "1e308", "1e16", "1000.5"}) {
        SCOPED_TRACE(ecpm);
        Log::ClearCapture();
        AdFill fill =
            AdSource::ParseAnswer(std::string(R"({"fill": true, "creative": {"id": "x", "ecpm": )") + ecpm + "}}");
        EXPECT_FALSE(fill.filled);
        EXPECT_EQ(fill.error.code, AdSource::kBadAnswer);
        EXPECT_EQ(Log::Count("Ads: ad server answer rejected: eCPM"), 1);
    }
    AdFill good = AdSource::ParseAnswer(R"({"fill": true, "creative": {"id": "x", "ecpm": 2.5}})");
    ASSERT_TRUE(good.filled);
    EXPECT_DOUBLE_EQ(good.creative.ecpm, 2.5);

    std::string path = h.dataDir + "/catalogue.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(path) << R"({"creatives": [{"id": "a", "kinds": ["banner"], "ecpm": 1e300}]})";
    std::string error;
    EXPECT_FALSE(AdSource::LoadCatalogue(path, error));
    EXPECT_NE(error.find("creatives[0]: eCPM 1e+300 outside 0 to 1000"), std::string::npos) << error;
    // One bad entry refuses the whole catalogue, and nothing of it stays loaded.
    EXPECT_EQ(AdSource::CatalogueSize(), 0u);
}
