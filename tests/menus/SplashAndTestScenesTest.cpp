// The shipped splash and the ad test screens, as a player meets them: the splash hands over to the
// menu through the scene loader and tells it so; the test menu starts a level straight away; the
// test gameplay screen's panels open and close and its success shows the finish effect.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/LocalProgressionAnalytics.h"
#include "engine/sdk/SdkServices.h"
#include "progress/PrefsManager.h"
#include "tests/menus/MenuSceneFixture.h"

namespace {
// Loads a scene by name, first spawning RunObjects unless a SoundManager already exists, so
// repeated calls do not create a second set. A failed spawn leaves its reason in m.error and a
// failed load in SceneManager::lastError, and a negative index means the scene could not be added.
bool LoadShipped(MenuScene& m, const std::string& name) {
    if (!SoundManager::Instance && !SceneLoader::SpawnPrefab("RunObjects", nullptr, &m.error)) return false;
    int index = SceneLoader::EnsureInBuildList(name);
    return index >= 0 && SceneManager::LoadNow(index);
}
}  // namespace

TEST(Splash, StartsAnalyticsAndHandsOverToTheMenuAsEnteredFromTheSplash) {
    MenuScene m;
    auto progression = std::make_shared<LocalProgressionAnalytics>();
    // Set before the scene loads, because the splash initialises whatever progression service is
    // registered at that moment.
    SdkServices::SetProgression(progression);
    int index = SceneLoader::EnsureInBuildList("Splash");
    ASSERT_TRUE(index == 0 && SceneManager::LoadNow(index)) << SceneManager::lastError;
    EXPECT_TRUE(progression->initialized());
    m.h.StepSeconds(2.9f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
    // Brings the total to 3.4 s, which leaves 0.4 s after the three second wait for the load and
    // the switch.
    m.h.StepSeconds(0.5f);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
    // The menu needs a frame after the switch before it has read the mark that the splash left.
    m.h.Step();
    // The menu has read and cleared the mark, and the app-open ad is on its way.
    EXPECT_EQ(PrefsManager::GetComeFromSplash(), 0);
    // Either message proves that the app-open ad was asked for; which one appears depends on
    // whether an ad was loaded by then.
    EXPECT_TRUE(Log::Contains("Already not load") || Log::Contains("Already load"));
    SdkServices::Reset();
}

TEST(AdTestScenes, TheTestMenuStartsALevelAndTheTestGameplayScreenWorksItsPanels) {
    MenuScene m;
    ASSERT_TRUE(LoadShipped(m, "AdsTest")) << m.error << SceneManager::lastError;
    m.h.Step();
    EXPECT_TRUE(MenuScene::Shown("AdsTestCanvas/Main"));
    ASSERT_TRUE(m.Click("AdsTestCanvas/Main/Selection"));
    EXPECT_TRUE(MenuScene::Shown("AdsTestCanvas/Selection"));
    EXPECT_FALSE(MenuScene::Shown("AdsTestCanvas/Main"));
    ASSERT_TRUE(m.Click("AdsTestCanvas/Selection/Back"));
    EXPECT_TRUE(MenuScene::Shown("AdsTestCanvas/Main"));
    ASSERT_TRUE(m.Click("AdsTestCanvas/Main/Selection"));
    ASSERT_TRUE(m.Click("AdsTestCanvas/Selection/Level13"));
    // The click only requests the scene change, and the switch is complete after the next step.
    m.h.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SampleScene");
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 13);

    // The level start replaced the test menu, so it is loaded again to try its other button.
    ASSERT_TRUE(LoadShipped(m, "AdsTest")) << SceneManager::lastError;
    m.h.Step();
    ASSERT_TRUE(m.Click("AdsTestCanvas/Main/GamePlay"));
    m.h.Step();
    ASSERT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
    const std::string c = "GamePlayCanvas/";
    EXPECT_FALSE(MenuScene::Shown(c + "Success/Box/Stars"));
    ASSERT_TRUE(m.Click(c + "GameOn/Success"));
    EXPECT_TRUE(MenuScene::Shown(c + "Success/Box/Stars")) << "the finish effect";
    EXPECT_FALSE(MenuScene::Shown(c + "GameOn"));
    ASSERT_TRUE(m.Click(c + "Success/Box/Back"));
    EXPECT_TRUE(MenuScene::Shown(c + "GameOn"));
    EXPECT_FALSE(MenuScene::Shown(c + "Success"));
    // Back must return to GameOn each time, since the next round and the Pause click after the
    // loop press buttons that sit on that panel.
    for (const char* panel : {"Pause", "GameOver"}) {
        ASSERT_TRUE(m.Click(c + "GameOn/" + panel)) << panel;
        EXPECT_TRUE(MenuScene::Shown(c + panel)) << panel;
        EXPECT_FALSE(MenuScene::Shown(c + "GameOn")) << panel;
        ASSERT_TRUE(m.Click(c + panel + "/Box/Back")) << panel;
    }
    ASSERT_TRUE(m.Click(c + "GameOn/Pause"));
    ASSERT_TRUE(m.Click(c + "Pause/Box/Menu"));
    m.h.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
}

TEST(AdTestScenes, TheHeadlessSummaryFollowsTheTestScreens) {
    Harness h;
    const std::string script = h.dataDir + "/test-screens.txt", summary = h.dataDir + "/summary.json";
    // The stream is a temporary and closes at the end of this statement, so the script is fully
    // written before the run opens it.
    std::ofstream(script) << "1 click AdsTestCanvas/Main/GamePlay\n2 click GamePlayCanvas/GameOn/GameOver\n"
                             "3 click GamePlayCanvas/GameOver/Box/Menu\n";
    ASSERT_EQ(h.RunJunction({"--headless", "--scene", "AdsTest", "--script", script, "--frames", "240",
                             "--summary-json", summary}),
              0);
    std::ifstream in(summary);
    nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
    // Game over is a panel inside GamePlay, so the run lists three scenes here but four screens
    // below.
    EXPECT_EQ(s["scenes"], nlohmann::json({"AdsTest", "GamePlay", "MenuScene"}));
    const std::vector<std::string> screens = s["screens"];
    // Stops the test before begin() + 4 could run past the end of a shorter list. Only the first
    // four screens are compared, so the menu may show more of them in the remaining frames.
    ASSERT_GE(screens.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(screens.begin(), screens.begin() + 4),
              (std::vector<std::string>{"ad_test_menu", "test_gameplay", "test_game_over", "main_menu"}));
}
