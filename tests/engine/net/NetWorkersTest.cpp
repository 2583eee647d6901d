#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/NetWorkers.h"

namespace {
// A headless run waits for its transfers before each frame. A stuck one (a slow ad server) is
// waited for once, up to the patience from its start: the frames after that run on without it,
// where each frame once waited the whole 2 s again.
TEST(NetWorkers, AStuckJobIsWaitedForOnceNotOnEveryCall) {
    using namespace std::chrono_literals;
    std::atomic<bool> release{false};
    ASSERT_TRUE(NetWorkers::Start([&] {
        while (!release) std::this_thread::sleep_for(1ms);
    }));
    EXPECT_EQ(NetWorkers::AwaitFresh(50ms), 1);
    EXPECT_EQ(NetWorkers::Running(), 1);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(NetWorkers::AwaitFresh(50ms), 0);
    release = true;
    while (NetWorkers::Running() > 0) std::this_thread::sleep_for(1ms);
    // A job that ends in time is waited for to its end.
    std::atomic<bool> done{false};
    ASSERT_TRUE(NetWorkers::Start([&] {
        std::this_thread::sleep_for(20ms);
        done = true;
    }));
    NetWorkers::AwaitFresh(5s);
    EXPECT_TRUE(done);
}
}  // namespace
