#include <gtest/gtest.h>

#include "engine/net/Ping.h"
#include "engine/net/Reachability.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {
TEST(Ping, ListeningLoopbackPortAnswers) {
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
    EXPECT_EQ(ping.error().find("numeric"), std::string::npos) << "the address itself is valid";
}

TEST(Ping, AddressesThatAreNotNumericFailAtOnce) {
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
    EXPECT_EQ(none.time(), -1);
}

TEST(Reachability, DefaultsToLocalNetworkAndCanBeSet) {
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Reachability::Set(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_STREQ(Reachability::Name(Reachability::internetReachability()), "NotReachable");
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
}
}  // namespace
