#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/Harness.h"

// The whole game through its real scenes, driven headless like a player: a script for the menus
// (clicks by object path, or keys only) and the autopilot for the level.
namespace {
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

std::string Write(const Harness& h, const std::string& name, const std::string& text) {
    std::string path = h.dataDir + "/" + name;
    std::ofstream(path) << text;
    return path;
}

bool Has(const nlohmann::json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// Fresh install -> splash -> menu -> Challenge -> level 1 -> train 2 bought with the day-1 coins ->
// drive -> level complete (rating four stars) -> menu; then six more days of rewards to day 7.
TEST(MenuFlow, ANewPlayersFirstWeek) {
    Harness h;
    const std::string prefs = h.dataDir + "/prefs-dump.json", summary = h.dataDir + "/summary.json";
    ASSERT_EQ(h.RunJunction({"--headless", "--autopilot", "--script", JX_SOURCE_DIR "/docs/scripts/first-day.txt",
                             "--frames", "5400", "--summary-json", summary, "--dump-prefs", prefs}),
              0);
    nlohmann::json s = ReadJson(summary), p = ReadJson(prefs);
    EXPECT_EQ(s["scenes"], nlohmann::json({"Splash", "MenuScene", "SampleScene", "MenuScene"}));
    for (const char* screen :
         {"splash", "main_menu", "privacy", "daily_rewards", "modes", "levels", "showroom", "level_complete", "rating"})
        EXPECT_TRUE(Has(s["screens"], screen)) << screen;
    EXPECT_EQ(s["levels_completed"], 1);
    EXPECT_EQ(p["Mode"], "Challenge");
    EXPECT_EQ(p["selectMode"], 0);
    EXPECT_EQ(p["LEVEL"], 1);
    EXPECT_EQ(p["SELECTEDPlayer"], 1);
    EXPECT_EQ(p["playerOne"], 1);  // bought for 500
    EXPECT_EQ(p["UNLOCKLEVEL"], 2);
    EXPECT_EQ(p["policy"], 1);
    EXPECT_EQ(p["rateUsValue"], 1);
    const int coins = p["COINSEARNED"];
    EXPECT_EQ(coins, 1000 - 500 + 130);  // day 1, the price, level 1's reward
    EXPECT_FALSE(p.contains("playerTwo"));

    // Days 2 to 7: the calendar opens by itself on each new day's visit to the menu.
    std::string week;
    for (int day = 2; day <= 7; ++day) {
        double t = 5 + (day - 2) * 3;
        week += std::to_string(t) + " days 1\n" + std::to_string(t + 0.5) + " click MenuCanvas/Buttons/Daily\n" +
                std::to_string(t + 1) + " click MenuCanvas/DailyRewards/Box/Claim\n" + std::to_string(t + 1.5) +
                " click MenuCanvas/DailyRewards/Box/Close\n";
    }
    ASSERT_EQ(h.RunJunction(
                  {"--headless", "--script", Write(h, "week.txt", week), "--frames", "1500", "--dump-prefs", prefs}),
              0);
    p = ReadJson(prefs);
    EXPECT_EQ(p["LastReward"], 7);
    EXPECT_EQ(p["COINSEARNED"], coins + 5000 + 20000 + 50000);
    EXPECT_EQ(p["UnlockCoinMode"], 1);
    EXPECT_EQ(p["RemoveAds"], 1);
    EXPECT_EQ(p["UNLOCKLEVEL"], 20);
    EXPECT_EQ(p["UnlockAllLevels"], 1.0);
    EXPECT_EQ(p["UnlockAllVehicles"], 1.0);
    for (const char* key : {"playerOne", "playerTwo", "playerThree", "playerFour", "playerFIve", "playerSix",
                            "playerSeven", "playerEight", "playerNine", "playerTen"})
        EXPECT_EQ(p[key], 1) << key;
    EXPECT_FALSE(p.contains("playerEleven"));
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(Log::Contains("Day=" + std::to_string(day))) << day;
}

// The same first day with the keyboard only: Enter, Esc, Tab and the arrows through every menu,
// the in-level screens included.
TEST(MenuFlow, TheFirstDayWithTheKeyboardOnly) {
    Harness h;
    const std::string prefs = h.dataDir + "/prefs-dump.json", summary = h.dataDir + "/summary.json";
    // No ad fills: an ad over a screen takes its keys, and this flow is about the keys alone.
    ASSERT_EQ(h.RunJunction({"--headless", "--autopilot", "--script", JX_SOURCE_DIR "/docs/scripts/first-day-keys.txt",
                             "--frames", "5400", "--summary-json", summary, "--dump-prefs", prefs, "--set",
                             "ads.primary.fill=false", "--set", "ads.secondary.fill=false"}),
              0);
    nlohmann::json s = ReadJson(summary), p = ReadJson(prefs);
    EXPECT_EQ(s["scenes"], nlohmann::json({"Splash", "MenuScene", "SampleScene", "MenuScene"}));
    EXPECT_EQ(s["screens"].back(), "main_menu");
    EXPECT_EQ(s["levels_completed"], 1);
    EXPECT_EQ(p["policy"], 1);
    EXPECT_EQ(p["LastReward"], 1);
    EXPECT_EQ(p["SELECTEDPlayer"], 1);
    EXPECT_EQ(p["playerOne"], 1);
    EXPECT_EQ(p["COINSEARNED"], 1000 - 500 + 130);
    EXPECT_FALSE(p.contains("rateUsValue")) << "Later leaves the prompt unanswered";
}
