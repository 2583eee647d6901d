/*
 * Checks the static registry of SDK services: which implementation each accessor hands out by
 * default, how an installed double takes its place, and how a scripted remote config reports
 * fetches that are throttled, held or pending. The tests drain the main-thread queue after a
 * fetch, before they look at what the callback received. The registry and the queue outlive a
 * single test, so the fixture clears them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/MainThread.h"
#include "engine/sdk/HttpRemoteConfig.h"
#include "engine/sdk/LocalCustomEventAnalytics.h"
#include "engine/sdk/LocalEventAnalytics.h"
#include "engine/sdk/LocalProgressionAnalytics.h"
#include "engine/sdk/LocalRevenueAnalytics.h"
#include "engine/sdk/MemoryRemoteConfig.h"
#include "engine/sdk/SdkServices.h"

namespace {
class SdkServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both are static state: a double or a queued callback left by an earlier test would
        // otherwise reach this one.
        SdkServices::Reset();
        MainThread::Clear();
    }
    void TearDown() override { SdkServices::Reset(); }
};

TEST_F(SdkServicesTest, LocalImplementationsUntilSomethingIsInstalled) {
    EXPECT_NE(dynamic_cast<LocalEventAnalytics*>(SdkServices::Events().get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalRevenueAnalytics*>(SdkServices::Revenue().get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalProgressionAnalytics*>(SdkServices::Progression().get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalCustomEventAnalytics*>(SdkServices::CustomEvents().get()), nullptr);
    EXPECT_NE(dynamic_cast<HttpRemoteConfig*>(SdkServices::RemoteConfig().get()), nullptr);
    EXPECT_EQ(SdkServices::Events(), SdkServices::Events()) << "one instance until replaced";
}

TEST_F(SdkServicesTest, InstalledDoubleIsUsedAndNullPutsAFreshLocalBack) {
    auto events = std::make_shared<LocalEventAnalytics>();
    SdkServices::SetEvents(events);
    SdkServices::Events()->LogEvent("Start_free_Level_7");
    EXPECT_EQ(events->Records().size(), 1u);

    SdkServices::SetEvents(nullptr);
    auto fresh = std::dynamic_pointer_cast<LocalEventAnalytics>(SdkServices::Events());
    ASSERT_NE(fresh, nullptr);
    // `events` still owns the old double, so its address can't have been reused, and unequal
    // pointers prove a new object.
    EXPECT_NE(fresh, events);
    EXPECT_TRUE(fresh->Records().empty());
}

TEST_F(SdkServicesTest, ScriptedRemoteConfigReportsThrottledAndPending) {
    auto scripted = std::make_shared<MemoryRemoteConfig>();
    SdkServices::SetRemoteConfig(scripted);
    scripted->SetRemoteValues({{"ADTimer", 45}});
    // The script covers one fetch: the first call below gets it, the second succeeds without a new
    // script.
    scripted->ScriptFetch(RemoteFetchResult::Throttled(5000));

    IRemoteConfig& config = *SdkServices::RemoteConfig();
    std::optional<RemoteFetchResult> got;
    config.FetchAndActivate([&](const RemoteFetchResult& r) { got = r; });
    MainThread::Drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->task, RemoteTaskState::Faulted);
    EXPECT_EQ(got->info.lastFetchStatus, RemoteFetchStatus::Failure);
    EXPECT_EQ(got->info.lastFetchFailureReason, RemoteFetchFailureReason::Throttled);
    EXPECT_EQ(got->info.throttledEndTime, 5000);
    // A failed fetch activates nothing, so the key reads 0 although 45 is already waiting as a
    // remote value.
    EXPECT_EQ(config.GetValue("ADTimer").LongValue(), 0);

    // Held: the fetch stays pending until released.
    got.reset();
    scripted->Hold(true);
    config.FetchAndActivate([&](const RemoteFetchResult& r) { got = r; });
    MainThread::Drain();
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(config.Info().lastFetchStatus, RemoteFetchStatus::Pending);
    scripted->Hold(false);
    scripted->Release();
    MainThread::Drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->info.lastFetchStatus, RemoteFetchStatus::Success);
    EXPECT_EQ(config.GetValue("ADTimer").LongValue(), 45);
    // The throttled fetch counts as well as the held one.
    EXPECT_EQ(scripted->fetchCount(), 2);

    // Unlike a held fetch, which stays silent until released, a scripted Pending result does reach
    // the callback.
    scripted->ScriptFetch(RemoteFetchResult::Pending());
    got.reset();
    config.Fetch([&](const RemoteFetchResult& r) { got = r; });
    MainThread::Drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->info.lastFetchStatus, RemoteFetchStatus::Pending);
}
}  // namespace
