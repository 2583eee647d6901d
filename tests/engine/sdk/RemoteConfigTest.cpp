/*
 * Tests a remote configuration client against an HTTP server on the same machine. A fetch runs in
 * the background, its completion is queued for the main thread, and the fetched values stay hidden
 * until Activate makes them current. Reads fall back from remote values to defaults and then to a
 * static empty value, and source tells which one answered. The fixture registers one path for each
 * kind of answer, and FetchFrom turns the asynchronous call into a plain one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/net/NetWorkers.h"
#include "engine/sdk/HttpRemoteConfig.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {
// Seconds since the Unix epoch, the unit in which fetchTime and throttledEndTime are compared
// below.
double Now() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }

// A value is kept as text and converted on each read, so one text can give a different answer for
// each type.
TEST(RemoteValue, ReadsTextAsTheAskedType) {
    struct Case {
        const char* text;
        std::int64_t asLong;
        double asDouble;
        bool asBool;
    };
    // The whole text must fit the asked type: "45.0" and " 45" are no integers and read as 0. The
    // twenty nines overflow 64 bits and also give 0, while the double becomes 1e20. For booleans
    // 1, true, yes and on count as true in either case, but 45 does not.
    const Case cases[] = {
        {"45", 45, 45, false},  {"+45", 45, 45, false},
        {"-3", -3, -3, false},  {"4.5", 0, 4.5, false},
        {"45.0", 0, 45, false}, {"abc", 0, 0, false},
        {"", 0, 0, false},      {" 45", 0, 0, false},
        {"45 ", 0, 0, false},   {"99999999999999999999", 0, 1e20, false},
        {"1", 1, 1, true},      {"true", 0, 0, true},
        {"TRUE", 0, 0, true},   {"yes", 0, 0, true},
        {"on", 0, 0, true},     {"false", 0, 0, false},
        {"nan", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RemoteValue v(c.text);
        EXPECT_EQ(v.StringValue(), c.text);
        EXPECT_EQ(v.LongValue(), c.asLong);
        EXPECT_EQ(v.DoubleValue(), c.asDouble);
        EXPECT_EQ(v.BooleanValue(), c.asBool);
    }
    // Values built from a boolean or a number go through the same text form, here "false" and
    // "-7".
    EXPECT_EQ(RemoteValue(false).StringValue(), "false");
    EXPECT_EQ(RemoteValue(std::int64_t{-7}).LongValue(), -7);
    EXPECT_EQ(RemoteValue().source(), RemoteValueSource::Static);
}

// Each test gets its own server, which outlives the configs since those are locals of the test
// body.
class HttpRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the process. A completion left by an earlier test would otherwise
        // run here and touch variables that no longer exist.
        MainThread::Clear();
        Log::StartCapture();
        auto json = [this](const std::string& path, std::string body, int status = 200) {
            // The handler runs later on a server thread, after this helper has returned, so it
            // holds its own copies of body and status.
            server.server.Get(path, [body, status](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, "application/json");
            });
        };
        json("/config", R"({"ADTimer": 45, "IsRemoteAdsOn": true, "Title": "Hi", "Nested": {"a": [1, 2]},
                          "Ratio": 0.5, "Nothing": null})");
        json("/missing", R"({"ADTimer": 5})", 404);
        // The object is never closed. Like the other bad answers that carry an ADTimer, it says 5,
        // so a value taken from it by mistake would differ from the good 45.
        json("/broken", R"({"ADTimer": 5)");
        json("/array", "[1, 2]");
        json("/number", "45");
        json("/empty", "");
        // Brackets nested 100000 deep are valid JSON, so only a limit on depth can refuse them.
        json("/deep", R"({"ADTimer": 5, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
        // The padding alone is 2097152 bytes, twice the accepted size of 1048576.
        json("/huge", R"({"ADTimer": 5, "pad": ")" + std::string(2 * 1024 * 1024, 'p') + "\"}");
        json("/text-timer", R"({"ADTimer": "abc"})");
        json("/float-timer", R"({"ADTimer": 4.5})");
        json("/string-timer", R"({"ADTimer": "45"})");
        json("/negative-timer", R"({"ADTimer": -1})");
        server.server.Get("/throttle", [](const httplib::Request&, httplib::Response& res) {
            res.status = 429;
            res.set_header("Retry-After", "120");
        });
        // Started last, so that no route is added while server threads are looking them up.
        server.Start();
    }
    void TearDown() override { Log::StopCapture(); }

    // Runs one fetch to its completion.
    RemoteFetchResult FetchFrom(IRemoteConfig& config, bool activate = true) {
        std::optional<RemoteFetchResult> got;
        auto done = [&](const RemoteFetchResult& r) { got = r; };
        if (activate)
            config.FetchAndActivate(done);
        else
            config.Fetch(done);
        EXPECT_TRUE(WaitFor([&] { return got.has_value(); }));
        // If the wait ran out, a default result is returned, so the test goes on to report
        // failures instead of reading an empty optional.
        return got.value_or(RemoteFetchResult{});
    }

    LoopbackServer server;
};

// Follows one key through its sources: "IsRemoteAdsOn" begins as a default and turns remote, while
// "ADTimer" has no default and begins as static.
TEST_F(HttpRemoteConfigTest, FetchedValuesApplyOnActivate) {
    HttpRemoteConfig config(server.Url("/config"));
    config.SetDefaults({{"IsRemoteAdsOn", false}});
    EXPECT_FALSE(config.GetValue("IsRemoteAdsOn").BooleanValue());
    EXPECT_EQ(config.GetValue("IsRemoteAdsOn").source(), RemoteValueSource::Default);
    EXPECT_EQ(config.GetValue("ADTimer").LongValue(), 0);
    EXPECT_EQ(config.GetValue("ADTimer").source(), RemoteValueSource::Static);

    double before = Now();
    RemoteFetchResult r = FetchFrom(config, false);
    EXPECT_EQ(r.task, RemoteTaskState::Completed);
    EXPECT_EQ(r.info.lastFetchStatus, RemoteFetchStatus::Success);
    EXPECT_EQ(r.info.lastFetchFailureReason, RemoteFetchFailureReason::None);
    // A second of slack is allowed on the fetch time.
    EXPECT_GE(r.info.fetchTime, before - 1);
    EXPECT_EQ(config.Info().lastFetchStatus, RemoteFetchStatus::Success);
    EXPECT_EQ(config.GetValue("ADTimer").LongValue(), 0) << "not active before Activate";

    EXPECT_TRUE(config.Activate());
    // Activating uses up the waiting values, so a second call has nothing to apply and says so.
    EXPECT_FALSE(config.Activate()) << "nothing new waiting";
    EXPECT_EQ(config.GetValue("ADTimer").LongValue(), 45);
    EXPECT_EQ(config.GetValue("ADTimer").source(), RemoteValueSource::Remote);
    EXPECT_TRUE(config.GetValue("IsRemoteAdsOn").BooleanValue());
    EXPECT_EQ(config.GetValue("Title").StringValue(), "Hi");
    // Objects and arrays are turned back into compact JSON text, without the spaces of the served
    // document.
    EXPECT_EQ(config.GetValue("Nested").StringValue(), R"({"a":[1,2]})");
    EXPECT_EQ(config.GetValue("Ratio").DoubleValue(), 0.5);
    EXPECT_EQ(config.GetValue("Nothing").StringValue(), "");
    EXPECT_EQ(Log::Count("RemoteConfig:"), 0);
}

TEST_F(HttpRemoteConfigTest, FailedFetchesLeaveValuesAsTheyWere) {
    HttpRemoteConfig config(server.Url("/config"));
    ASSERT_EQ(FetchFrom(config).info.lastFetchStatus, RemoteFetchStatus::Success);
    // Kept to show that fetchTime is the time of the last successful fetch and is not moved by
    // failures.
    double goodFetch = config.Info().fetchTime;

    struct Case {
        const char* path;
        const char* error;
    };
    // The first path serves valid JSON with status 404, so the status has to be judged before the
    // body.
    const Case cases[] = {
        {"/missing", "HTTP 404"},
        {"/broken", "malformed JSON"},
        {"/empty", "malformed JSON"},
        {"/array", "document is not a JSON object"},
        {"/number", "document is not a JSON object"},
        {"/deep", "document nested too deeply"},
        {"/huge", "response larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Log::ClearCapture();
        // The same config is pointed at each bad path in turn, so the 45 from the good fetch must
        // survive all seven failures.
        config.SetUrl(server.Url(c.path));
        RemoteFetchResult r = FetchFrom(config);
        EXPECT_EQ(r.task, RemoteTaskState::Faulted);
        EXPECT_EQ(r.info.lastFetchStatus, RemoteFetchStatus::Failure);
        EXPECT_EQ(r.info.lastFetchFailureReason, RemoteFetchFailureReason::Error);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.info.fetchTime, goodFetch);
        EXPECT_EQ(config.GetValue("ADTimer").LongValue(), 45);
        EXPECT_EQ(Log::Count(std::string("RemoteConfig: fetch failed: ") + c.error), 1);
        EXPECT_EQ(Log::Count("127.0.0.1"), 0) << "the URL may carry a key and stays out of the log";
    }
}

// No defaults are set, so the zeros come from the conversion. A quoted "45" is the same text as
// the bare number and reads as 45, and negative numbers pass through unchanged.
TEST_F(HttpRemoteConfigTest, ValuesThatAreNotIntegersReadAsZero) {
    struct Case {
        const char* path;
        std::int64_t timer;
    };
    for (const Case& c :
         {Case{"/text-timer", 0}, Case{"/float-timer", 0}, Case{"/string-timer", 45}, Case{"/negative-timer", -1}}) {
        SCOPED_TRACE(c.path);
        HttpRemoteConfig config(server.Url(c.path));
        ASSERT_EQ(FetchFrom(config).info.lastFetchStatus, RemoteFetchStatus::Success);
        EXPECT_EQ(config.GetValue("ADTimer").LongValue(), c.timer);
    }
}

TEST_F(HttpRemoteConfigTest, TooManyRequestsIsThrottled) {
    HttpRemoteConfig config(server.Url("/throttle"));
    RemoteFetchResult r = FetchFrom(config);
    EXPECT_EQ(r.info.lastFetchStatus, RemoteFetchStatus::Failure);
    EXPECT_EQ(r.info.lastFetchFailureReason, RemoteFetchFailureReason::Throttled);
    // The end of throttling is the current time plus the 120 seconds in the Retry-After header,
    // with ten seconds allowed for the run.
    EXPECT_NEAR(r.info.throttledEndTime, Now() + 120, 10);
    EXPECT_EQ(config.Info().lastFetchFailureReason, RemoteFetchFailureReason::Throttled);
}

TEST_F(HttpRemoteConfigTest, NoUrlFailsAtOnceWithOneLogLine) {
    HttpRemoteConfig config;
    config.SetDefaults({{"IsRemoteAdsOn", false}});
    std::optional<RemoteFetchResult> got;
    config.Fetch([&](const RemoteFetchResult& r) { got = r; });
    // The status changes inside Fetch itself, while the completion waits for the main thread.
    // Callers can thus rely on Fetch returning before their callback runs.
    EXPECT_EQ(config.Info().lastFetchStatus, RemoteFetchStatus::Failure);
    EXPECT_FALSE(got.has_value()) << "completions never run inside Fetch";
    MainThread::Drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->task, RemoteTaskState::Faulted);
    EXPECT_EQ(got->info.lastFetchFailureReason, RemoteFetchFailureReason::Error);
    EXPECT_EQ(Log::Count("RemoteConfig:"), 1);
    // A failed fetch leaves the defaults in force.
    EXPECT_FALSE(config.GetValue("IsRemoteAdsOn").BooleanValue());
}

TEST_F(HttpRemoteConfigTest, SecondFetchWhileOneRunsIsPending) {
    // This server never answers, which keeps the first fetch running long enough for the second
    // call to meet it.
    SilentListener silent;
    HttpOptions quick = HttpRemoteConfig::DefaultOptions();
    // A short timeout ends the first fetch soon and keeps the test quick.
    quick.timeoutMs = 300;
    HttpRemoteConfig config(silent.Url("/config"), quick);
    std::optional<RemoteFetchResult> first, second;
    config.Fetch([&](const RemoteFetchResult& r) { first = r; });
    EXPECT_EQ(config.Info().lastFetchStatus, RemoteFetchStatus::Pending);
    config.Fetch([&](const RemoteFetchResult& r) { second = r; });
    // One drain is enough for the second completion, since it reports Pending at once and starts
    // no request. The first is still waiting for its timeout.
    MainThread::Drain();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->info.lastFetchStatus, RemoteFetchStatus::Pending);
    EXPECT_FALSE(first.has_value());

    ASSERT_TRUE(WaitFor([&] { return first.has_value(); }));
    EXPECT_EQ(first->info.lastFetchStatus, RemoteFetchStatus::Failure);
    EXPECT_NE(first->error.find("timed out"), std::string::npos) << first->error;
}

TEST_F(HttpRemoteConfigTest, DestroyedConfigDropsItsCompletion) {
    SilentListener silent;
    int calls = 0;
    // Held by pointer so that the config can be destroyed while its request is still under way.
    auto config = std::make_unique<HttpRemoteConfig>(silent.Url("/config"));
    config->FetchAndActivate([&](const RemoteFetchResult&) { ++calls; });
    config.reset();
    // Waiting for the workers to stop comes first: a completion queued by a late worker would then
    // be found by the drain below, and the count would show it.
    ASSERT_TRUE(WaitFor([] { return NetWorkers::Running() == 0; }, 3000));
    MainThread::Drain();
    EXPECT_EQ(calls, 0);
}
}  // namespace
