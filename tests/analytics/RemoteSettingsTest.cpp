/*
 * Follows firebasecall through its start-up chain: dependency check, data collection switched on,
 * user properties, remote fetch, and finally the ad interval published in the static adTimer and
 * the instance's Timer. The chain starts when the component is created, so services, settings and
 * scripted answers must be in place before Make is called. In-memory services answer within a few
 * stepped frames, while the HTTP tests wait for a real server on the same machine. Log lines serve
 * as the record of which steps ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "analytics/firebasecall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/HttpRemoteConfig.h"
#include "engine/sdk/IDependencyCheck.h"
#include "engine/sdk/LocalEventAnalytics.h"
#include "engine/sdk/MemoryRemoteConfig.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/Settings.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/Harness.h"

namespace {
// Answers the dependency check with a fixed status, on the main thread.
class ScriptedDependencies : public IDependencyCheck {
public:
    explicit ScriptedDependencies(DependencyStatus s) : status(s) {}
    void CheckAndFixDependencies(Callback done) override {
        // Posted instead of called, so the caller never gets its answer inside its own call. The
        // callback and the status are copied, so the posted task does not depend on this object.
        MainThread::Post([done, s = status] { done(s); });
    }
    DependencyStatus status;
};

class RemoteSettings : public ::testing::Test {
protected:
    // Reset comes first because it would drop the services registered after it. adTimer is static
    // and would otherwise carry over from an earlier test.
    void SetUp() override {
        firebasecall::adTimer = 0;
        SdkServices::Reset();
        SdkServices::SetEvents(events);
        SdkServices::SetRemoteConfig(remote);
        remote->SetRemoteValues({{"ADTimer", "45"}});
    }
    void TearDown() override {
        SdkServices::Reset();
        // Clears the remote address some tests set, which would otherwise steer the fetch of a
        // later one.
        Settings::Reset();
        firebasecall::adTimer = 0;
    }
    firebasecall* Make() { return GameObject::Create("firebase")->AddComponent<firebasecall>(); }

    // Declared first, so the harness exists before the services are made and outlives the
    // fixture's own references to them.
    Harness h;
    std::shared_ptr<LocalEventAnalytics> events = std::make_shared<LocalEventAnalytics>();
    std::shared_ptr<MemoryRemoteConfig> remote = std::make_shared<MemoryRemoteConfig>();
};

// Log lines of the chain, in order, from the first one on.
std::vector<std::string> ChainLines() {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of a message. Lines from other parts of the
    // engine are left out, so the chain can be compared as a whole.
    for (const LogEntry& e : Log::Captured())
        if (e.message.rfind("Fetch", 0) == 0 || e.message.rfind("Remote data", 0) == 0 ||
            e.message.rfind("Enabling", 0) == 0 || e.message.rfind("Set user", 0) == 0 ||
            e.message.rfind("Latest", 0) == 0 || e.message.rfind("Could not", 0) == 0)
            out.push_back(e.message);
    return out;
}

TEST_F(RemoteSettings, ASuccessfulFetchPublishesTheInterval) {
    firebasecall* fb = Make();
    EXPECT_EQ(firebasecall::Instance, fb);
    EXPECT_FALSE(fb->firebaseInitialized);  // the check answers later, never inside the call
    h.Step(3);
    EXPECT_EQ(fb->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(fb->firebaseInitialized);
    EXPECT_EQ(events->userProperty("sign_up_method"), "Google");
    EXPECT_EQ(firebasecall::adTimer, 45);
    EXPECT_EQ(fb->Timer, 45.0f);
    // The server's values do not include this key, so it reads as the default false, and its
    // source says so.
    EXPECT_FALSE(remote->GetValue("IsRemoteAdsOn").BooleanValue());
    EXPECT_EQ(remote->GetValue("IsRemoteAdsOn").source(), RemoteValueSource::Default);
    EXPECT_EQ(remote->fetchCount(), 1);
    // The fetch time is 1001 s after the epoch (16 min 41 s), the same on each run, which lets the
    // line be compared as text.
    EXPECT_EQ(ChainLines(), (std::vector<std::string>{
                                "Enabling data collection.",
                                "Set user properties.",
                                "Fetching data...",
                                "Fetch completed successfully!",
                                "Remote data loaded and ready (last fetch time 1970-01-01 00:16:41).",
                            }));
    // Moved to the persistent scene, so loading another scene does not destroy it.
    EXPECT_EQ(fb->gameObject->scene(), SceneManager::PersistentScene());
}

TEST_F(RemoteSettings, FetchOutcomesThatLeaveTheIntervalAlone) {
    struct Case {
        const char* name;
        RemoteFetchResult result;
        std::vector<std::string> tail;
    };
    // The throttle end is given in seconds since the epoch and logged as a calendar time. A
    // pending fetch logs "completed" as well, yet it must not publish a value.
    const Case cases[] = {
        {"throttled",
         RemoteFetchResult::Throttled(1700000000.0),
         {"Fetch encountered an error.", "Fetch throttled until 2023-11-14 22:13:20"}},
        {"failed",
         RemoteFetchResult::Failed("no network"),
         {"Fetch encountered an error.", "Fetch failed: no network"}},
        {"failed without a reason",
         RemoteFetchResult::Failed(""),
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"pending",
         RemoteFetchResult::Pending(),
         {"Fetch completed successfully!", "Latest Fetch call still pending."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh fixture within one test. The new services are assigned between
        // TearDown and SetUp because SetUp registers whatever the two pointers hold at that
        // moment.
        TearDown();
        events = std::make_shared<LocalEventAnalytics>();
        remote = std::make_shared<MemoryRemoteConfig>();
        SetUp();
        Log::ClearCapture();
        remote->ScriptFetch(c.result);
        firebasecall* fb = Make();
        h.Step(3);
        EXPECT_EQ(firebasecall::adTimer, 0);
        EXPECT_EQ(fb->Timer, 0.0f);
        auto lines = ChainLines();
        // Must stop the test here: with fewer than two lines, end() - 2 below would point before
        // the start of the vector.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), c.tail);
        EXPECT_TRUE(fb->firebaseInitialized);  // events still flow
        fb->Event("Max_Interstitial_Show");
        EXPECT_EQ(events->Records().size(), 1u);
        events->Clear();
        // Removed, and a frame stepped to carry it out, so the next case's component does not find
        // this one still set as Instance.
        Destroy(fb->gameObject);
        h.Step();
    }
}

TEST_F(RemoteSettings, AValueThatIsNotAnIntegerReadsZero) {
    // No shipped value stands behind this config, so the unreadable text ends as 0; with a shipped
    // 60 the interval would stay at 60.
    remote->SetRemoteValues({{"ADTimer", "forty"}});
    Make();
    h.Step(3);
    EXPECT_EQ(firebasecall::adTimer, 0);
}

TEST_F(RemoteSettings, EventsBeforeCollectionIsOnAreDroppedNotQueued) {
    firebasecall* fb = Make();
    // Sent before any frame has run, so collection is still off. The log line begins with that
    // state, "False", and the event is gone for good.
    fb->Event("Start_Challenge_Level_1");
    EXPECT_TRUE(Log::Contains("False Start_Challenge_Level_1"));
    h.Step(3);
    // Collection is on by now, and the earlier event has still not been sent.
    EXPECT_TRUE(events->Records().empty());
    fb->Event("Complete_Challenge_Level_1");
    fb->Event("RateUs_Stars_4", "stars", "4");
    EXPECT_TRUE(Log::Contains("True Complete_Challenge_Level_1"));
    auto r = events->Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].name, "Complete_Challenge_Level_1");
    EXPECT_EQ(r[1].params.at(0).name, "stars");
}

TEST_F(RemoteSettings, AFailedDependencyCheckStopsTheChain) {
    // Replaced before Make, since creating the component starts the check.
    SdkServices::SetDependencies(std::make_shared<ScriptedDependencies>(DependencyStatus::UnavailableMissing));
    firebasecall* fb = Make();
    h.Step(3);
    EXPECT_EQ(fb->dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(fb->firebaseInitialized);
    // The chain ends at the check: no fetch is made, and events sent later are dropped because
    // collection never came on.
    EXPECT_EQ(remote->fetchCount(), 0);
    EXPECT_EQ(Log::Count("UnavailableMissing"), 1);
    fb->Event("Start_Challenge_Level_1");
    EXPECT_TRUE(events->Records().empty());
}

TEST_F(RemoteSettings, ASecondInstanceKeepsTheFirstAndRunsItsOwnChain) {
    firebasecall* first = Make();
    h.Step(3);
    firebasecall* second = Make();
    h.Step(3);
    // The second component runs the full chain, with its own fetch, but does not take over
    // Instance.
    EXPECT_EQ(firebasecall::Instance, first);
    EXPECT_TRUE(second->firebaseInitialized);
    EXPECT_EQ(remote->fetchCount(), 2);
    Destroy(first->gameObject);
    h.Step();
    // Destroying the first clears Instance; the second, though alive, is not promoted to it.
    EXPECT_EQ(firebasecall::Instance, nullptr);
}

TEST_F(RemoteSettings, AnObjectGoneBeforeTheAnswersDropsThem) {
    // Holds the fetch's answer back until Release, which comes after the object is destroyed. A
    // callback that still ran would publish 45 and log the completion.
    remote->Hold(true);
    firebasecall* fb = Make();
    h.Step();
    Destroy(fb->gameObject);
    h.Step();
    remote->Release();
    h.Step(2);
    EXPECT_EQ(firebasecall::adTimer, 0);
    EXPECT_FALSE(Log::Contains("Fetch completed"));
}

// The local remote config, pointed at a server on this machine through the settings.
TEST_F(RemoteSettings, FetchesTheIntervalFromTheConfiguredAddress) {
    LoopbackServer server;
    server.server.Get("/config.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ADTimer": 45, "IsRemoteAdsOn": true})", "application/json");
    });
    server.Start();
    SdkServices::SetRemoteConfig(nullptr);  // the local HTTP implementation
    Settings::Set("remote_config_url", server.Url("/config.json"));
    firebasecall* fb = Make();
    // The answer comes over a real connection, so a fixed number of frames would not do.
    EXPECT_TRUE(WaitFor([] { return firebasecall::adTimer == 45; }));
    EXPECT_EQ(fb->Timer, 45.0f);
    EXPECT_TRUE(Log::Contains("Fetch completed successfully!"));
}

TEST_F(RemoteSettings, WithoutAnAddressOrShippedSettingsTheFetchSaysNoAddressIsSet) {
    SdkServices::SetRemoteConfig(nullptr);
    Make();
    h.Step(3);
    EXPECT_EQ(Log::Count("RemoteConfig: no remote-settings address is set"), 1);
    // The missing address is passed on as the failure's reason; a failure without one would read
    // "unknown reason".
    EXPECT_TRUE(Log::Contains("Fetch failed: no remote-settings address is set"));
    EXPECT_FALSE(Log::Contains("unknown reason"));
    EXPECT_EQ(firebasecall::adTimer, 0);
}

// The settings the game ships stand in when no address is set or its server does not answer: the
// publisher's interval holds from the first minute on, not 0 (an interstitial on every pause).
TEST_F(RemoteSettings, TheShippedSettingsPaceWhenNoServerAnswers) {
    LoopbackServer down;  // answers, but with nothing usable
    down.server.Get("/c", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    down.Start();
    // The first pass has no address and the second one a server that answers 503. Both must end at
    // the shipped 60, each with its own log line for the cause.
    for (bool address : {false, true}) {
        SCOPED_TRACE(address);
        auto config = std::make_shared<HttpRemoteConfig>();
        config->SetShipped({{"ADTimer", RemoteValue("60")}});
        SdkServices::SetRemoteConfig(config);
        Settings::Set("remote_config_url", address ? down.Url("/c") : "");
        Log::ClearCapture();
        firebasecall* fb = Make();
        // A long bound: on a machine loaded by many builds the loopback answer can be slow.
        EXPECT_TRUE(WaitFor([] { return firebasecall::adTimer == 60; }, 20000));
        EXPECT_EQ(Log::Count("using the remote settings shipped with the game"), 1);
        EXPECT_EQ(Log::Count(address ? "RemoteConfig: fetch failed" : "no remote-settings address is set"), 1);
        EXPECT_TRUE(Log::Contains("Remote data loaded and ready"));
        Destroy(fb->gameObject);
        h.Step();
        // Without this the second pass would find the 60 left by the first and stop waiting before
        // its own fetch had answered.
        firebasecall::adTimer = 0;
    }
}

// A server's ADTimer that is no number once read as 0 with no word: every pause had its
// interstitial. It now says so and keeps the shipped interval.
TEST_F(RemoteSettings, AnIntervalThatIsNoNumberFallsBackWithALogLine) {
    LoopbackServer server;
    server.server.Get("/config.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ADTimer": "abc"})", "application/json");
    });
    server.Start();
    auto config = std::make_shared<HttpRemoteConfig>();
    config->SetShipped({{"ADTimer", RemoteValue("60")}});
    SdkServices::SetRemoteConfig(config);
    Settings::Set("remote_config_url", server.Url("/config.json"));
    Make();
    // Waits for the end of the chain, not for the value, so a wrong interval shows up as a failed
    // comparison instead of a timeout.
    ASSERT_TRUE(WaitFor([] { return Log::Contains("Remote data loaded and ready"); }, 20000));
    EXPECT_EQ(firebasecall::adTimer, 60);
    EXPECT_EQ(Log::Count("Remote settings: ADTimer \"abc\" is not a whole number of seconds; using 60"), 1);
}
}  // namespace
