/*
 * Checks what the analytics wrappers hand to the SDKs, using local services that keep every record
 * in memory. One group covers the nesting of a list of texts into JSON and the custom events that
 * carry it. Another compares recorded events down to the order of their parameters, and the last
 * separates the hook that raises an event from those that do not. Services are registered before
 * the wrappers are called and reset at the end, because the registry is shared between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "analytics/AppmetricaAnalytics.h"
#include "analytics/ByteBrewCustom.h"
#include "analytics/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/LocalCustomEventAnalytics.h"
#include "engine/sdk/LocalRevenueAnalytics.h"
#include "engine/sdk/SdkServices.h"
#include "tests/support/Harness.h"

namespace {
std::string Text(const AnalyticsValue& v) { return std::get<std::string>(v); }

// Each text becomes the key of the next and the last one is the value, so four texts give three
// nested objects. A single text becomes a bare JSON string, and an empty list gives an empty
// string.
TEST(AppmetricaAnalytics, NestsTheTextsAsJson) {
    struct Case {
        std::vector<std::string> data;
        std::string json;
    };
    const Case cases[] = {
        {{"Rewarded"}, R"("Rewarded")"},
        {{"Rewarded", "1000Coins"}, R"({"Rewarded":"1000Coins"})"},
        {{"Rewarded", "Coins", "MainMenu"}, R"({"Rewarded":{"Coins":"MainMenu"}})"},
        {{"a", "b", "c", "d"}, R"({"a":{"b":{"c":"d"}}})"},
        {{"Mode_Free", "Level_20", "Start"}, R"({"Mode_Free":{"Level_20":"Start"}})"},
        // Quotes, backslashes and control characters are escaped so the value always parses.
        {{"say \"hi\"", "C:\\dir"}, R"({"say \"hi\"":"C:\\dir"})"},
        {{"line\nbreak\x01"}, R"("line\nbreak\u0001")"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string json = AppmetricaAnalytics::GetJsonFromParams(c.data);
        EXPECT_EQ(json, c.json);
        // An empty string is not a JSON document, so there is nothing to parse back.
        if (c.data.empty()) continue;
        // With exceptions turned off, a parse error yields a discarded value, which the next line
        // can report as an ordinary test failure.
        nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded());
        // Follows all but the last text as keys: for {"Rewarded", "Coins", "MainMenu"} it descends
        // twice and is left with "MainMenu". A one-text list takes no step.
        for (size_t i = 0; i + 1 < c.data.size(); ++i) parsed = parsed.at(c.data[i]);  // the texts come back
        EXPECT_EQ(parsed.get<std::string>(), c.data.back());
    }
}

TEST(AppmetricaAnalytics, ReportsACustomEventNamedByItsTypeAndNothingForAnEmptyList) {
    Harness h;
    auto revenue = std::make_shared<LocalRevenueAnalytics>();
    SdkServices::SetRevenue(revenue);
    // The empty list leaves no record, which is why three calls give two records and index 0 is
    // the second call.
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, {});
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, {"Rewarded", "2x", "LevelComplete"});
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::Extras, {"x"});
    auto records = revenue->Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "GameData");
    EXPECT_EQ(Text(records[0].params.at(0).value), R"({"Rewarded":{"2x":"LevelComplete"}})");
    EXPECT_EQ(records[1].name, "Extras");
    EXPECT_TRUE(AppmetricaAnalytics::IsNullOrEmpty(nullptr));
    std::vector<std::string> one{"x"};
    EXPECT_FALSE(AppmetricaAnalytics::IsNullOrEmpty(&one));
    SdkServices::Reset();
}

TEST(ByteBrewCustom, EventsCarryTheirTextParametersInOrder) {
    Harness h;
    auto custom = std::make_shared<LocalCustomEventAnalytics>();
    SdkServices::SetCustomEvents(custom);
    GameObject::Create("bytebrew")->AddComponent<ByteBrewCustom>();
    // Adding the component is not enough to initialize the SDK; that happens in the first frame.
    EXPECT_FALSE(custom->initialized());
    h.Step();
    EXPECT_TRUE(custom->initialized());

    ByteBrewCustom::LevelProgressionCustomEvent("Mode_Training", "Complete", 12);
    ByteBrewCustom::Report_Placement(AppmetricaAnalytics::AdFormat::RewardedInter, "Coins_Store", "Admob");
    ByteBrewCustom::Report_ThirdPartyAttribution("n", "c", "s", "g");
    ByteBrewCustom::Report_CustomEvent("Plain");
    auto r = custom->Records();
    ASSERT_EQ(r.size(), 4u);
    // The line is cut where the time field begins, as that part changes between runs. Everything
    // before it must match exactly, including the parameter order and the level number written as
    // the text "12".
    EXPECT_EQ(r[0].line.substr(0, r[0].line.find(",\"time\"")),
              R"({"service":"custom","name":"Mode_Training","params":{"LevelStatus":"Complete","LevelNo":"12"})");
    EXPECT_EQ(
        r[1].line.substr(0, r[1].line.find(",\"time\"")),
        R"({"service":"custom","name":"Placements","params":{"AdFormat":"RewardedInter","AdPlacement":"Coins_Store","Sdk":"Admob"})");
    EXPECT_EQ(r[2].name, "ThirdPartyAttribution");
    // The four arguments keep their places, so the last one, "g", lands under AdGroup.
    ASSERT_EQ(r[2].params.size(), 4u);
    EXPECT_EQ(r[2].params[3].name, "AdGroup");
    EXPECT_EQ(r[3].name, "Plain");
    EXPECT_TRUE(r[3].params.empty());
    SdkServices::Reset();
}

TEST(Data, ReportingHooksSendNothingAndTheImpressionHookLogs) {
    Harness h;
    int fails = 0;
    Data::failReported.AddListener([&](int level, std::string mode, std::string reason) {
        ++fails;
        EXPECT_EQ(level, 25);
        EXPECT_EQ(mode, "Free");
        EXPECT_EQ(reason, "Time up!");
    });
    Data::SendFailEvent(25, "Free", "Time up!");
    Data::SendScreenName("MenuScene");
    Data::SendButtonName("Play");
    Data::SendExcaptionName("DailyReward", "Day4");
    Data::SendImpressionName("Interstitial", "Shown");
    // Exactly one call reached the listener, so the four other hooks do not raise failReported.
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(Log::Contains("Interstitial Shown"));
    // The event is static and the listener refers to the local `fails`. Left registered, it would
    // write to a dead variable when a later test raises the event.
    Data::failReported.RemoveAllListeners();
    EXPECT_EQ(Data::AdType, 0);
}
}  // namespace
