/*
 * Checks how pings finish, with a time or with -1 and an error, and that the reachability setting
 * can be changed. An address with a port is timed by a TCP connect; a bare one uses an ICMP echo
 * or falls back to TCP. Results arrive while WaitFor runs, except for malformed addresses, which
 * are finished on construction.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/Ping.h"
#include "engine/net/Reachability.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {
TEST(Ping, ListeningLoopbackPortAnswers) {
    // A completed connect counts as an answer, so the listener need not accept or send anything.
    SilentListener listener;
    Ping ping("127.0.0.1:" + std::to_string(listener.port()));
    EXPECT_EQ(ping.ip(), "127.0.0.1:" + std::to_string(listener.port()));
    ASSERT_TRUE(WaitFor([&] { return ping.isDone(); }));
    EXPECT_GE(ping.time(), 0);
    EXPECT_EQ(ping.error(), "");
    Ping copy = ping;
    EXPECT_EQ(copy.time(), ping.time());
}

TEST(Ping, ClosedPortFails) {
    Ping ping("127.0.0.1:" + std::to_string(ClosedPort()));
    ASSERT_TRUE(WaitFor([&] { return ping.isDone(); }));
    EXPECT_EQ(ping.time(), -1);
    EXPECT_FALSE(ping.error().empty());
}

TEST(Ping, Ipv6LoopbackWithBrackets) {
    Ping ping("[::1]:" + std::to_string(ClosedPort()));
    ASSERT_TRUE(WaitFor([&] { return ping.isDone(); }));
    EXPECT_EQ(ping.time(), -1);
    // The ping fails because the port is closed; the error must not be the one for a malformed
    // address.
    EXPECT_EQ(ping.error().find("numeric"), std::string::npos) << "the address itself is valid";
}

TEST(Ping, AddressesThatAreNotNumericFailAtOnce) {
    // Host names are refused rather than looked up, as are empty or non-numeric ports and
    // unbalanced brackets.
    for (std::string address : {"", "localhost", "example.invalid:80", "127.0.0.1:", "127.0.0.1:http", "[::1", "[::1]x",
                                "127.0.0.1.5", "[]:80"}) {
        SCOPED_TRACE(address);
        Ping ping(address);
        EXPECT_TRUE(ping.isDone());
        EXPECT_EQ(ping.time(), -1);
        EXPECT_NE(ping.error().find("numeric"), std::string::npos);
    }
}

TEST(Ping, RunningPingReportsMinusOne) {
    Ping none;
    EXPECT_FALSE(none.isDone());
    // -1 stands for a ping that has not finished as well as a failed one, so isDone() is needed to
    // tell them apart.
    EXPECT_EQ(none.time(), -1);
}

TEST(Reachability, DefaultsToLocalNetworkAndCanBeSet) {
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Reachability::Set(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_STREQ(Reachability::Name(Reachability::internetReachability()), "NotReachable");
    // The setting is static and outlives the test, so the default is put back.
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
}
}  // namespace

namespace {
TEST(Ping, ABareAddressSaysOnceHowItPings) {
    Log::StartCapture();
    Ping a("127.0.0.1", 300);
    Ping b("127.0.0.1", 300);
    ASSERT_TRUE(WaitFor([&] { return a.isDone() && b.isDone(); }));
    EXPECT_EQ(Log::Count("Ping: ICMP echo"), 1);
    // Either method is accepted, since not every system lets a process send an echo. The TCP
    // branch expects no time, as port 53 may have no listener.
    if (a.method() == Ping::Method::IcmpEcho) {
        EXPECT_GE(a.time(), 0) << "loopback answers an echo";
    } else {
        EXPECT_TRUE(Log::Contains("pings time a TCP connect to port 53 instead"));
    }
    Ping withPort("127.0.0.1:" + std::to_string(ClosedPort()));
    EXPECT_EQ(withPort.method(), Ping::Method::TcpConnect);
    Ping done = Ping::Finished("1.2.3.4", 42);
    EXPECT_TRUE(done.isDone());
    EXPECT_EQ(done.time(), 42);
    // Lets the last ping finish before the test ends; its outcome does not matter.
    WaitFor([&] { return withPort.isDone(); });
}
}  // namespace
