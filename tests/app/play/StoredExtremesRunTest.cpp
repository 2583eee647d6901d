// A whole level driven by the autopilot from a save at the top of the int range: coins (+10 per
// coin, the reward), experience (+5 while under the limit) and the unlocked level (+1 when the
// stored level is not below it) stay at the maximum instead of overflowing; a stored level past
// the last one plays the first with one log line.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/PrefsManager.h"
#include "tests/support/Harness.h"

TEST(StoredExtremesRun, ALevelWonFromTheTopOfTheRangeStaysThere) {
    for (int level : {INT_MAX, 22, 9999}) {
        SCOPED_TRACE(level);
        Harness h;
        PlayerPrefs::Open(h.dataDir);
        PrefsManager::SetCurrentLevel(level);
        PrefsManager::SetCoinsValue(INT_MAX);
        PrefsManager::SetExperiance(INT_MAX);
        PrefsManager::SetLevelLocking(level == INT_MAX ? INT_MAX : 1);
        PlayerPrefs::Close();
        std::string summary = h.dataDir + "/summary.json";
        ASSERT_EQ(h.RunJunction({"--headless", "--mode", "Challenge", "--autopilot", "--summary-json", summary}), 0);
        EXPECT_EQ(Log::Count("LevelManger: no level " + std::to_string(level) + ", playing the first level"), 1);
        PlayerPrefs::Open(h.dataDir);
        EXPECT_EQ(PrefsManager::GetCoinsValue(), INT_MAX);
        EXPECT_EQ(PrefsManager::GetExperiance(), INT_MAX);
        EXPECT_EQ(PrefsManager::GetLevelLocking(), level == INT_MAX ? INT_MAX : 2);
        PlayerPrefs::Close();
        std::ifstream in(summary);
        auto j = nlohmann::json::parse(in, nullptr, false);
        EXPECT_EQ(j["outcome"], "complete");
        EXPECT_EQ(j["coins"], INT_MAX);
    }
}
