/*
 * Drives four local analytics services that share one static journal. An event goes from a service
 * call into the journal, which keeps it in memory and, when a data folder is set, appends it to a
 * file as one line of JSON. The tests compare both ends: Lines reads the file with the events of
 * all services, while Records returns only those of the service asked. Folder and clock are
 * process-wide settings, so the fixture sets them before each test and resets them afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/LocalCustomEventAnalytics.h"
#include "engine/sdk/LocalEventAnalytics.h"
#include "engine/sdk/LocalProgressionAnalytics.h"
#include "engine/sdk/LocalRevenueAnalytics.h"

namespace fs = std::filesystem;

namespace {
// Gives each test its own folder and a clock that stands still, so that whole lines can be
// compared as text.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, which is why the path is kept in a
        // modifiable string.
        std::string pattern = (fs::temp_directory_path() / "jx-analytics-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        AnalyticsJournal::SetDataFolder(dir.string());
        // The half second is exact in binary, so it prints as 1700000000.5 with no rounding
        // digits.
        AnalyticsJournal::SetClock([] { return 1700000000.5; });
    }
    void TearDown() override {
        // Both settings outlive the fixture, so they are reset here; otherwise later tests would
        // write to a removed folder or see the frozen time.
        AnalyticsJournal::SetDataFolder("");
        AnalyticsJournal::SetClock({});
        Log::StopCapture();
        fs::remove_all(dir);
    }
    // A file that does not exist gives no lines. getline drops the line end, so an entry can be
    // compared directly with a record's line.
    std::vector<std::string> Lines() const {
        std::ifstream in(dir / AnalyticsJournal::kFileName);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    fs::path dir;
};

// Parameters keep the order of the call, not an alphabetical one, and a number stays a number
// without quotes.
TEST_F(AnalyticsTest, OneLinePerEventWithParametersInTheirOrder) {
    LocalEventAnalytics events;
    events.LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                      {"ad_source", "NetB"},
                                      {"ad_unit_name", "unit-1"},
                                      {"ad_format", "BANNER"},
                                      {"value", 0.0025},
                                      {"currency", "USD"}});
    // Without a parameter list the line still carries an empty "params" object.
    events.LogEvent("RateUs_Pannel_Opened");
    const std::string first =
        R"({"service":"events","name":"ad_impression","params":{"ad_platform":"AppLovin","ad_source":"NetB",)"
        R"("ad_unit_name":"unit-1","ad_format":"BANNER","value":0.0025,"currency":"USD"},"time":1700000000.5})";
    const std::string second = R"({"service":"events","name":"RateUs_Pannel_Opened","params":{},"time":1700000000.5})";
    EXPECT_EQ(Lines(), (std::vector<std::string>{first, second}));

    auto records = events.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].service, "events");
    EXPECT_EQ(records[0].name, "ad_impression");
    ASSERT_EQ(records[0].params.size(), 6u);
    EXPECT_EQ(records[0].params[4].name, "value");
    // std::get throws if the value was kept as text, so this also checks the stored type.
    EXPECT_EQ(std::get<double>(records[0].params[4].value), 0.0025);
    EXPECT_EQ(records[0].line, first);
    EXPECT_EQ(records[1].time, 1700000000.5);
}

TEST_F(AnalyticsTest, TextsAreEscapedSoEveryLineStaysValidJson) {
    LocalRevenueAnalytics revenue;
    LocalCustomEventAnalytics custom;
    // Custom-event JSON is built by plain concatenation elsewhere and may be broken; it is a text here.
    const std::string unescaped = R"({"Rewarded":"1000"Coins\"})";
    // The second argument is written as a text parameter called "value". Its contents are escaped
    // and never parsed, so broken JSON inside it cannot break the line.
    revenue.ReportEvent("GameData", unescaped);
    const std::string awkward = "quote\" back\\slash\nnew line\ttab\x01 caf\xc3\xa9";
    // The bytes ff and fe can never occur in UTF-8. Each one becomes U+FFFD, the bytes ef bf bd,
    // so two bad bytes give two replacement characters.
    custom.NewCustomEvent("Mode_\"x\"", {{"LevelStatus", awkward}, {"bad", std::string("\xff\xfe")}});

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // parse throws on an invalid line, so reaching the comparisons already proves that the line is
    // valid.
    auto a = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(a["params"]["value"], unescaped);
    auto b = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(b["name"], "Mode_\"x\"");
    EXPECT_EQ(b["params"]["LevelStatus"], awkward);
    EXPECT_EQ(b["params"]["bad"], "\xef\xbf\xbd\xef\xbf\xbd");  // replaced, not thrown
}

// The services are called in turn and the file must hold their seven events in call order, each
// with its own service name and parameters.
TEST_F(AnalyticsTest, EachServiceWritesItsOwnEvents) {
    LocalRevenueAnalytics revenue;
    LocalProgressionAnalytics progression;
    LocalCustomEventAnalytics custom;
    revenue.ReportAdRevenue({0.0025, "USD", RevenueAdType::Other, "Admob_Native", "unit-2", ""});
    progression.ProgressionEvent(ProgressionStatus::Start, "Mode free Level 7");
    progression.AdEvent(ProgressionAdAction::FailedShow, ProgressionAdType::RewardedVideo, "Admob", "Rewarded_Failed");
    progression.ErrorEvent(ErrorSeverity::Warning, "Admob Request Error 1boom");
    custom.NewCustomEvent("Mode_free", {{"LevelStatus", "Start"}, {"LevelNo", "7"}});
    custom.NewCustomEvent("Placements",
                          {{"AdFormat", "RewardedInter"}, {"AdPlacement", "Coins_Store"}, {"Sdk", "Admob"}});
    custom.TrackAdEvent(CustomAdType::Reward, "Applovin", "unit-3", "Coins_Store", 0.01);

    struct Expected {
        const char* service;
        const char* name;
        // Kept as text, so that the comparison covers the order of the parameters as well as their
        // values.
        const char* params;
    };
    const Expected expected[] = {
        {"revenue", "ad_revenue",
         R"({"revenue":0.0025,"currency":"USD","ad_type":"Other","ad_network":"Admob_Native","ad_unit_id":"unit-2",)"
         R"("ad_placement_name":""})"},
        {"progression", "progression", R"({"status":"Start","progression":"Mode free Level 7"})"},
        {"progression", "ad",
         R"({"action":"FailedShow","ad_type":"RewardedVideo","sdk":"Admob","placement":"Rewarded_Failed"})"},
        {"progression", "error", R"({"severity":"Warning","message":"Admob Request Error 1boom"})"},
        {"custom", "Mode_free", R"({"LevelStatus":"Start","LevelNo":"7"})"},
        {"custom", "Placements", R"({"AdFormat":"RewardedInter","AdPlacement":"Coins_Store","Sdk":"Admob"})"},
        {"custom", "ad_event",
         R"({"ad_type":"Reward","ad_sdk":"Applovin","ad_unit_name":"unit-3","ad_placement":"Coins_Store",)"
         R"("revenue":0.01})"},
    };
    auto lines = Lines();
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // ordered_json keeps keys as they stand in the line. The plain json type sorts them, and
        // its dump would not match the expected text.
        auto line = nlohmann::ordered_json::parse(lines[i]);
        EXPECT_EQ(line["service"], expected[i].service);
        EXPECT_EQ(line["name"], expected[i].name);
        EXPECT_EQ(line["params"].dump(), expected[i].params);
    }
    // One, three and three records add up to the seven lines: the journal is shared, but each
    // service sees only its own part.
    EXPECT_EQ(revenue.Records().size(), 1u);
    EXPECT_EQ(progression.Records().size(), 3u);
    EXPECT_EQ(custom.Records().size(), 3u);
    EXPECT_EQ(custom.Records()[1].params[2].name, "Sdk");
}

TEST_F(AnalyticsTest, NoFolderKeepsEventsInMemoryOnly) {
    // Replaces the folder chosen in SetUp, so the event is found in Records while no file appears
    // in dir.
    AnalyticsJournal::SetDataFolder("");
    LocalEventAnalytics events;
    events.LogEvent("Max_Rewarded_Show");
    EXPECT_EQ(events.Records().size(), 1u);
    EXPECT_FALSE(fs::exists(dir / AnalyticsJournal::kFileName));
}

TEST_F(AnalyticsTest, MissingFolderIsCreated) {
    // Neither "a" nor "b" exists yet; both must be there once the first event has been written.
    AnalyticsJournal::SetDataFolder((dir / "a" / "b").string());
    LocalEventAnalytics events;
    events.LogEvent("Max_Interstitial_Show");
    EXPECT_TRUE(fs::exists(dir / "a" / "b" / AnalyticsJournal::kFileName));
}

TEST_F(AnalyticsTest, UnwritableFolderLogsOnceAndKeepsEventsInMemory) {
    // A regular file stands where a folder is expected, so nothing can be created beneath it.
    std::ofstream(dir / "not-a-folder") << "x";
    AnalyticsJournal::SetDataFolder((dir / "not-a-folder").string());
    Log::StartCapture();
    LocalEventAnalytics events;
    events.LogEvent("one");
    events.LogEvent("two");
    // Two events fail to reach the disk but give one message, and both stay readable in memory.
    EXPECT_EQ(Log::Count("Analytics: cannot write"), 1);
    EXPECT_EQ(events.Records().size(), 2u);
}

// An event logged while collection is off is gone for good: it is not held back and delivered once
// collection is on again.
TEST_F(AnalyticsTest, CollectionSwitchedOffDropsEvents) {
    LocalEventAnalytics events;
    events.SetAnalyticsCollectionEnabled(false);
    events.LogEvent("dropped");
    events.SetAnalyticsCollectionEnabled(true);
    events.LogEvent("kept");
    events.SetUserProperty("sign_up_method", "Google");
    ASSERT_EQ(events.Records().size(), 1u);
    EXPECT_EQ(events.Records()[0].name, "kept");
    EXPECT_EQ(events.userProperty("sign_up_method"), "Google");
    // Setting a user property is not an event, so the file still has just the line for "kept".
    EXPECT_EQ(Lines().size(), 1u);
}

// Ad networks report revenue from their own threads.
TEST_F(AnalyticsTest, ReportsFromManyThreadsGiveWholeLines) {
    LocalRevenueAnalytics revenue;
    LocalEventAnalytics events;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                revenue.ReportAdRevenue(
                    {i / 1000.0, "USD", RevenueAdType::Banner, "net", "unit" + std::to_string(t), ""});
                events.LogEvent("ad_impression", {{"ad_platform", "admob"}, {"value", i / 1000.0}});
            }
        });
    // All threads must be finished before the file is read, and destroying a thread that was not
    // joined would end the process.
    for (auto& th : threads) th.join();
    auto lines = Lines();
    // 8 threads times 100 rounds times 2 events gives 1600 lines. Two writes mixed into each other
    // would fail the JSON check or change the count.
    ASSERT_EQ(lines.size(), 1600u);
    for (const auto& l : lines) ASSERT_TRUE(nlohmann::json::accept(l)) << l;
    EXPECT_EQ(revenue.Records().size(), 800u);
    EXPECT_EQ(events.Records().size(), 800u);
}

TEST_F(AnalyticsTest, MemoryKeepsTheLatestEventsOnly) {
    AnalyticsJournal::SetDataFolder("");
    LocalCustomEventAnalytics custom;
    // The loop runs to kMaxRecords inclusive, which is one event more than memory may hold.
    for (std::size_t i = 0; i <= AnalyticsJournal::kMaxRecords; ++i) custom.NewCustomEvent("e" + std::to_string(i));
    auto records = custom.Records();
    EXPECT_LE(records.size(), AnalyticsJournal::kMaxRecords);
    // The journal may drop old records in bulk, so any size from half the limit up to the limit
    // passes. The newest record must be among them.
    EXPECT_GE(records.size(), AnalyticsJournal::kMaxRecords / 2);
    EXPECT_EQ(records.back().name, "e" + std::to_string(AnalyticsJournal::kMaxRecords));
}

TEST_F(AnalyticsTest, DefaultClockIsTheWallClock) {
    // An empty function takes away the fixed clock from SetUp and brings back the built-in one.
    AnalyticsJournal::SetClock({});
    LocalEventAnalytics events;
    events.LogEvent("x");
    double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(events.Records()[0].time, now, 60);
}
}  // namespace
