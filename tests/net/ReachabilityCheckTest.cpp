#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/serialization/Settings.h"
#include "net/CheckInternetConnectivity_SMS.h"
#include "net/CheckInternetPing_Lumo.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/Harness.h"

namespace {
// Filled in by the callback from Into; calls is a count so that a second callback shows as well as
// a missing one.
struct Result {
    int calls = 0;
    bool reachable = false;
    Ping ping;
};

class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Reset();
        check = GameObject::Create("net")->AddComponent<CheckInternetPing_Lumo>();
    }
    // makePing is static and would outlive the test, so the next one would get this test's pings.
    void TearDown() override {
        ReachabilityCheck::makePing = nullptr;
        Settings::Reset();
    }
    // The callback holds r by reference, so the Result must live until the check has answered.
    ReachabilityCheck::Callback Into(Result& r) {
        return [&r](bool reachable, const Ping& ping) {
            ++r.calls;
            r.reachable = reachable;
            r.ping = ping;
        };
    }
    // The frame counts below rest on this step of 0.1 s.
    Harness h{0.1f};
    CheckInternetPing_Lumo* check = nullptr;
};

TEST_F(ReachabilityTest, EchoTimeAndTimeOutDecide) {
    // The 119 and 120 ms cases pin the limit: an echo counts as reachable only below 120 ms. A
    // failed ping brings no early answer; it takes the same 11 frames as silence.
    struct Case {
        const char* name;
        int echoMs;  // -2: the ping never finishes; -1: it failed
        bool reachable;
        int framesToAnswer;  // frames until the callback
    } cases[] = {
        {"answered in 30 ms", 30, true, 1},
        {"answered in 119 ms", 119, true, 1},
        {"answered in 120 ms", 120, false, 1},
        {"answered in 200 ms", 200, false, 1},
        // 1 s at 0.1 s a frame: ten frames of clock, then the frame that sees it ran out.
        {"no answer", -2, false, 11},
        {"failed ping", -1, false, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static int echo;
        echo = c.echoMs;
        ReachabilityCheck::makePing = [](const std::string& ip, int timeoutMs) {
            EXPECT_EQ(timeoutMs, 1000);
            return echo == -2 ? Ping() : Ping::Finished(ip, echo, echo < 0 ? "refused" : "");
        };
        // The check's answer becomes the platform status the ad code reads: any echo means the
        // network is there, a slow one too.
        const bool there = c.echoMs >= 0;
        // Starts from the opposite of the expected status, so a check that never writes it fails.
        Reachability::Set(there ? NetworkReachability::NotReachable
                                : NetworkReachability::ReachableViaLocalAreaNetwork);
        Result r;
        check->CheckInternetConnection(Into(r));
        EXPECT_TRUE(check->busy);
        int frames = 0;
        // The bound turns a lost callback into a failed count instead of an endless loop.
        while (r.calls == 0 && frames < 50) {
            h.Step();
            ++frames;
        }
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(frames, c.framesToAnswer);
        EXPECT_EQ(r.reachable, c.reachable);
        if (c.echoMs != -2) {
            EXPECT_EQ(r.ping.ip(), "8.8.8.8");
        }
        EXPECT_FALSE(check->busy);
        // One component serves all the cases, so time left on the clock would shorten the next
        // time-out.
        EXPECT_EQ(check->tempTime, 0.0f);
        EXPECT_EQ(Reachability::internetReachability() != NetworkReachability::NotReachable, there);
    }
}

TEST_F(ReachabilityTest, AtTimeScaleZeroAnUnansweredCheckWaitsForTheClock) {
    ReachabilityCheck::makePing = [](const std::string&, int) { return Ping(); };
    Result r;
    check->CheckPing("127.0.0.1", Into(r));
    Time::timeScale = 0.0f;
    // At normal speed 100 frames would be 10 s, far past the time-out.
    h.Step(100);
    EXPECT_EQ(r.calls, 0);
    EXPECT_EQ(check->tempTime, 0.0f);
    Time::timeScale = 1.0f;
    // One frame more than the 11 an unanswered check needs.
    h.Step(12);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.reachable);
}

TEST_F(ReachabilityTest, TwoRequestsInOneFrameMakeOneCheckAndOneCallback) {
    int made = 0;
    static int* counter;
    counter = &made;
    ReachabilityCheck::makePing = [](const std::string& ip, int) {
        ++*counter;
        return Ping::Finished(ip, 10);
    };
    Result a, b;
    check->CheckInternetConnection(Into(a));
    check->CheckInternetConnection(Into(b));
    h.Step(3);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a.calls, 1);
    // The request made while busy is dropped, not queued: its callback never comes.
    EXPECT_EQ(b.calls, 0);
    EXPECT_TRUE(a.reachable);
}

TEST_F(ReachabilityTest, ChecksStartedTogetherShareOneClock) {
    ReachabilityCheck::makePing = [](const std::string& ip, int) {
        return ip == "fast" ? Ping::Finished(ip, 10) : Ping();
    };
    Result slow, fast;
    // CheckPing, unlike CheckInternetConnection, lets a second check start while one is running.
    check->CheckPing("slow", Into(slow));
    h.Step(5);
    EXPECT_GT(check->tempTime, 0.3f);
    check->CheckPing("fast", Into(fast));
    h.Step();
    EXPECT_EQ(fast.calls, 1);
    EXPECT_TRUE(fast.reachable);
    // The fast one's finish reset the shared clock, so the slow one gets a full second again.
    h.Step(9);
    EXPECT_EQ(slow.calls, 0);
    // By now slow has waited through 15 frames; on a clock of its own it would have ended at the
    // 11th.
    h.Step(3);
    EXPECT_EQ(slow.calls, 1);
}

TEST_F(ReachabilityTest, TheAddressIsASettingAndTheFirstInstanceStays) {
    Settings::Set("ping_host", "127.0.0.2");
    static std::string asked;
    ReachabilityCheck::makePing = [](const std::string& ip, int) {
        asked = ip;
        return Ping::Finished(ip, 5);
    };
    Result r;
    check->CheckInternetConnection(Into(r));
    // No frame has been stepped yet, so the ping is made inside the call itself.
    EXPECT_EQ(asked, "127.0.0.2");

    EXPECT_EQ(CheckInternetPing_Lumo::_instance, check);
    auto* second = GameObject::Create("net2")->AddComponent<CheckInternetPing_Lumo>();
    EXPECT_EQ(CheckInternetPing_Lumo::_instance, check);
    auto* sms = second->gameObject->AddComponent<CheckInternetConnectivity_SMS>();
    EXPECT_EQ(CheckInternetConnectivity_SMS::_instance, sms);
    Destroy(check->gameObject);
    h.Step();
    // The slot empties when its holder is destroyed and does not pass to second.
    EXPECT_EQ(CheckInternetPing_Lumo::_instance, nullptr);
}

TEST_F(ReachabilityTest, ARealPingOfALoopbackListener) {
    SilentListener listener;
    Result r;
    check->CheckPing("127.0.0.1:" + std::to_string(listener.port()), Into(r));
    // A real connection takes wall-clock time, so this waits on the callback rather than on a
    // number of frames.
    ASSERT_TRUE(WaitFor([&] {
        h.Step();
        return r.calls > 0;
    }));
    EXPECT_TRUE(r.reachable);
    EXPECT_GE(r.ping.time(), 0);
    EXPECT_EQ(r.ping.method(), Ping::Method::TcpConnect);
}
}  // namespace
