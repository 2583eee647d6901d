// The menu scene's screens as a player meets them: main menu and settings, daily rewards, the
// showroom, and the modes and levels, each on the shipped scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>

#include "analytics/Data.h"
#include "app/play/InputFeed.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/kits/DailyRewards.h"
#include "engine/kits/UIShine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UIRaycaster.h"
#include "menus/AdCalls.h"
#include "menus/DogSelectionManager.h"
#include "menus/LevelSelecionHandler.h"
#include "menus/MainMenuManager.h"
#include "menus/StoreScript.h"
#include "menus/filled.h"
#include "progress/PrefsManager.h"
#include "tests/menus/MenuSceneFixture.h"

namespace {
const std::string kBox = "MenuCanvas/SettingsPanel/Box/";
const std::string kModes = "LevelSelectionCanvas/ModePanel/";
// Ends in the bare word rather than a slash, so that a number can be appended: kLevel + "3/Best"
// gives the best-time text of level 3.
const std::string kLevel = "LevelSelectionCanvas/LevelPanel0/Scroll/Content/Level";
const std::string kRoom = "DogSelectionCanvas/";
}  // namespace

// Load has already stepped the scene for one second, so these are the values a player finds, not
// the ones set during start-up. The slider and the marks are filled from stored settings on the
// way, and that must not sound like a press.
TEST(MainMenu, AFreshInstallOpensWithItsDefaultsAndNoClick) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    auto* volume = MenuScene::Find(kBox + "Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(volume->value(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(MenuScene::Shown(kBox + "Low/Mark"));
    // The marks are read by their own flag. Shown would also ask whether the settings panel around
    // them is open.
    EXPECT_TRUE(MenuScene::Find(kBox + "High/Mark")->activeSelf());
    EXPECT_TRUE(MenuScene::Find(kBox + "Arrows/Mark")->activeSelf());
    EXPECT_FALSE(MenuScene::Find(kBox + "Tilt/Mark")->activeSelf());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 6);
    EXPECT_TRUE(MenuScene::Shown("MenuCanvas/PrivacyDialog"));
    EXPECT_TRUE(MenuScene::Shown("MenuCanvas/DailyRewards")) << "day 1 is ready";
    EXPECT_EQ(MenuScene::ClicksHeard(), 0);
    EXPECT_EQ(SoundManager::Instance->musicChannel()->clip, SoundManager::Instance->menuSound);
    EXPECT_EQ(MenuScene::TextAt("MenuCanvas/Coins/Value"), "0");

    // Accepting has to do two things: store the consent and take the dialog down.
    EXPECT_TRUE(m.Click("MenuCanvas/PrivacyDialog/Box/Accept"));
    EXPECT_EQ(PrefsManager::GetPrivacyPolicy(), 1);
    EXPECT_FALSE(MenuScene::Shown("MenuCanvas/PrivacyDialog"));
}

// One Enter is one action: on a first start it accepts the privacy dialog and leaves the day's
// reward under it for the next Enter.
TEST(MainMenu, OneEnterAcceptsThePrivacyDialogAlone) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    ASSERT_TRUE(MenuScene::Shown("MenuCanvas/PrivacyDialog"));
    // Down for one step and up for one step. Without the step after the release, the second call
    // would look like a key still held instead of a new press.
    auto enter = [&] {
        Input::SetKey(KeyCode::Return, true);
        m.h.Step();
        Input::SetKey(KeyCode::Return, false);
        m.h.Step();
    };
    enter();
    EXPECT_EQ(PrefsManager::GetPrivacyPolicy(), 1);
    EXPECT_TRUE(MenuScene::Shown("MenuCanvas/DailyRewards")) << "the reward is still to claim";
    // The key does not exist until a claim is stored, so its absence shows that the first Enter
    // did not reach the Claim button under the dialog.
    EXPECT_FALSE(PlayerPrefs::HasKey(DailyRewards::kLastReward));
    enter();
    EXPECT_TRUE(PlayerPrefs::HasKey(DailyRewards::kLastReward));
}

// Each setting is checked twice over: where it takes effect (quality level, listener volume,
// marks) and where it is stored. The second Load then plays the part of a restart and has only the
// stored values to go by.
TEST(MainMenu, SettingsAreStoredAndMuteOutlivesARestart) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    MainMenuManager* menu = MainMenuManager::instance;
    menu->SetGraphicQuality(2);  // no such choice: stored and applied, the marks stay
    EXPECT_EQ(PrefsManager::GetGameQuality(), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(MenuScene::Find(kBox + "High/Mark")->activeSelf());
    EXPECT_TRUE(m.Click("MenuCanvas/Settings"));
    m.h.StepSeconds(0.5f);  // the click of the settings button is over
    EXPECT_TRUE(m.Click(kBox + "Low"));
    EXPECT_TRUE(MenuScene::Find(kBox + "Low/Mark")->activeSelf());
    EXPECT_FALSE(MenuScene::Find(kBox + "High/Mark")->activeSelf());
    // ClicksHeard looks at the clip now playing on the effects channel. The wait above let the
    // earlier click run out, so this one belongs to the Low button.
    EXPECT_EQ(MenuScene::ClicksHeard(), 1);
    EXPECT_TRUE(m.Click(kBox + "Tilt"));
    EXPECT_EQ(PrefsManager::GetControlls(), 2);

    // Setting the slider's value must run its change handler, which is what carries 0.4 to both
    // the listener and the preferences.
    MenuScene::Find(kBox + "Volume")->GetComponent<Slider>()->SetValue(0.4f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 0.4f);
    menu->MuteEvent();
    // Mute both stores a volume of 0 and disables the music source. Only the stored volume is
    // expected to last into the next menu visit.
    EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 0.0f);
    EXPECT_FALSE(SoundManager::Instance->musicChannel()->enabled());

    // The next start: the sources are back on, the stored volume silences them.
    ASSERT_TRUE(m.Load());
    // Load skips the run objects because SoundManager::Instance already exists, and loads just the
    // scene again. The volume of 0 and the Low and Tilt marks must therefore come back from the
    // preferences.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FLOAT_EQ(MenuScene::Find(kBox + "Volume")->GetComponent<Slider>()->value(), 0.0f);
    EXPECT_TRUE(MenuScene::Find(kBox + "Low/Mark")->activeSelf());
    EXPECT_TRUE(MenuScene::Find(kBox + "Tilt/Mark")->activeSelf());
}

// The pointer reaches no button of the screen below while a panel is open; the buttons a panel
// covers are hidden by it in the picture too, since hits follow the drawing order.
TEST(MainMenu, AnOpenPanelCoversEveryButtonBelowIt) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    // Returns the paths of the active buttons outside the panel that a pointer could still press,
    // so a failure names them and an empty string is a pass.
    auto coveredBy = [](const std::string& panel) {
        std::string uncovered;
        for (GameObject* go : AllGameObjects()) {
            auto* b = go->GetComponent<Button>();
            std::string path = go->path();
            // The slash is added before the prefix is compared so that only objects inside the
            // panel are skipped, not a sibling whose name merely begins the same way.
            if (!b || !go->activeInHierarchy() || path.rfind(panel + "/", 0) == 0) continue;
            Vector2 centre = go->GetComponent<RectTransform>()->CanvasRect().center();
            // Only the button's centre is probed. A hit on something else, or on nothing, counts
            // as covered; the button itself being the hit does not.
            if (UIRaycaster::Hit(centre) == b) uncovered += " " + path;
        }
        return uncovered;
    };
    // On a first start the privacy dialog and the daily rewards are both open, so the dialog must
    // cover the reward's buttons as well as the menu's. Once it is accepted, the rewards panel is
    // next in turn.
    EXPECT_EQ(coveredBy("MenuCanvas/PrivacyDialog"), "");
    ASSERT_TRUE(m.Click("MenuCanvas/PrivacyDialog/Box/Accept"));
    EXPECT_EQ(coveredBy("MenuCanvas/DailyRewards"), "");
    ASSERT_TRUE(m.Click("MenuCanvas/DailyRewards/Box/Close"));
    m.h.StepSeconds(0.5f);
    // A button to press and the panel expected on top afterwards. An empty panel marks a step that
    // only goes back, after which there is nothing to probe.
    struct Step {
        std::string button, panel;
    };
    // The order matters, because each press needs its button active: Keys is reached through the
    // open settings panel, Done leads back there, and Back clears the way for the store and the
    // exit dialog.
    for (const Step& s :
         {Step{"MenuCanvas/Settings", "MenuCanvas/SettingsPanel"}, Step{kBox + "Keys", "MenuCanvas/ControlsPanel"},
          Step{"MenuCanvas/ControlsPanel/Box/Done", ""}, Step{kBox + "Back", ""},
          Step{"MenuCanvas/Store", "MenuCanvas/StorePanel"}, Step{"MenuCanvas/StorePanel/Back", ""},
          Step{"MenuCanvas/Buttons/Exit", "MenuCanvas/ExitDialog"}}) {
        ASSERT_TRUE(m.Click(s.button)) << s.button;
        m.h.StepSeconds(0.5f);  // past the panel's pop-in
        if (!s.panel.empty()) {
            EXPECT_EQ(coveredBy(s.panel), "") << s.panel;
        }
    }
}

// The title keeps clear of the settings button and the coins in a 4:3 window too (its text is
// drawn smaller to fit the room left between them).
TEST(MainMenu, TheTitleLeavesTheCornersClearAtEveryShape) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    auto rect = [](const char* path) { return MenuScene::Find(path)->GetComponent<RectTransform>()->CanvasRect(); };
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}}) {
        Screen::width = w;
        Screen::height = h;
        // The step lets the canvas lay itself out for the new window size. Rects read before it
        // would still belong to the previous shape.
        m.h.Step();
        Rect title = rect("MenuCanvas/TitleBar/Title");
        EXPECT_LT(rect("MenuCanvas/Settings").xMax(), title.xMin()) << w << "x" << h;
        EXPECT_GT(rect("MenuCanvas/Coins").xMin(), title.xMax()) << w << "x" << h;
        EXPECT_TRUE(MenuScene::Find("MenuCanvas/TitleBar/Title")->GetComponent<Text>()->shrinkToFit);
    }
    // The screen size is static and outlives this scene, so it goes back to 1280x720 for the tests
    // that run after this one.
    Screen::width = 1280;
    Screen::height = 720;
}

TEST(MainMenu, StoreLinksOpenConfiguredPagesOnly) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    MainMenuManager* menu = MainMenuManager::instance;
    // The history is compared as a whole below, so messages left from before must go first.
    Toast::Clear();
    menu->RateUsButtonEvent();  // nothing configured: nothing opened, and the player is told
    menu->MoreGamesEvent();
    EXPECT_TRUE(Application::openedURLs.empty());
    EXPECT_TRUE(Log::Contains("no address configured for the store page"));
    EXPECT_EQ(Toast::History(), (std::vector<std::string>{"No store page address is set in this build",
                                                          "No developer page address is set in this build"}));
    // The privacy page ships with the game: with no address set it opens from the assets.
    menu->Visitwebsite();
    ASSERT_EQ(Application::openedURLs.size(), 1u);
    EXPECT_EQ(Application::openedURLs[0].rfind("file://", 0), 0u) << Application::openedURLs[0];
    EXPECT_TRUE(std::filesystem::exists(Application::openedURLs[0].substr(7)));
    // Emptied so that entries 0 and 1 below are the two store pages and not the privacy page.
    Application::openedURLs.clear();
    // The values test how the address is put together. The trailing slash of the host must not be
    // doubled, and the ids must be percent-encoded: & becomes %26 and = becomes %3D, so the text
    // stays one id and cannot add a query parameter, and a space becomes %20.
    Settings::Set("store_host", "https://store.test/");
    Settings::Set("application_id", "com.example.jx&id=evil");
    Settings::Set("developer_id", "Tolvix Games");
    menu->RateUsButtonEvent();
    menu->MoreGamesEvent();
    ASSERT_EQ(Application::openedURLs.size(), 2u);
    EXPECT_EQ(Application::openedURLs[0], "https://store.test/store/apps/details?id=com.example.jx%26id%3Devil");
    EXPECT_EQ(Application::openedURLs[1], "https://store.test/store/apps/dev?id=Tolvix%20Games");
}

// Calls Claim directly with a day number, without the calendar, so the rewards are tested apart
// from the rules on when a day is ready.
TEST(DailyRewards, EachDayGrantsItsRewardOnce) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    MainMenuManager* menu = MainMenuManager::instance;
    struct Case {
        int day;
        // The whole balance after the claim, since every case starts from cleared preferences.
        int coins;
        std::vector<const char*> keys;  // 1 after the claim
    };
    const Case cases[] = {{1, 1000, {}},  {2, 0, {"playerTwo"}},
                          {3, 5000, {}},  {4, 0, {"UnlockCoinMode"}},
                          {5, 20000, {}}, {6, 0, {"playerThree", "playerSix"}},
                          {8, 0, {}}};
    for (const Case& c : cases) {
        // Without this, coins and flags of the earlier days would add up and the exact comparisons
        // below would fail.
        PlayerPrefs::DeleteAll();
        menu->Claim(c.day);
        EXPECT_EQ(PrefsManager::GetCoinsValue(), c.coins) << c.day;
        // Adds up the unlock flags so that extra unlocks are caught too. Day 6 must give a sum of
        // 2, and the loop below then checks that those two are playerThree and playerSix. Day 8
        // lies outside the week and must give neither coins nor flags.
        int set = 0;
        for (const char* key : {"playerOne", "playerTwo", "playerThree", "playerFour", "playerFIve", "playerSix",
                                "playerSeven", "playerEight", "playerNine", "playerTen", "UnlockCoinMode", "RemoveAds"})
            set += PlayerPrefs::GetInt(key, 0);
        EXPECT_EQ(set, static_cast<int>(c.keys.size())) << c.day;
        for (const char* key : c.keys) EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 1) << c.day << key;
    }
    // Day 7 is checked on its own because it also raises the level lock to 20 and opens the trains
    // up to the tenth, but not the eleventh.
    PlayerPrefs::DeleteAll();
    menu->Claim(7);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 50000);
    EXPECT_EQ(PlayerPrefs::GetInt("RemoveAds", 0), 1);
    EXPECT_EQ(PrefsManager::GetLevelLocking(), 20);
    // This flag and the next are stored as floats, unlike the other unlock flags, so they are read
    // with GetFloat.
    EXPECT_EQ(PlayerPrefs::GetFloat("UnlockAllLevels", 0), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("UnlockAllVehicles", 0), 1.0f);
    EXPECT_EQ(PrefsManager::GetPlayerTenState(), 1);
    EXPECT_EQ(PrefsManager::GetPlayerElevenState(), 0);
}

// ClaimableDay is handed the stored day, the stored time and the current time, so the rules can be
// tested without a scene or a moved clock.
TEST(DailyRewards, TheCalendarOffersOneDayPerCalendarDay) {
    struct Case {
        int lastDay;
        const char* lastTime;
        double now;
        // The day to claim, or 0 when none is ready.
        int expected;
    };
    const double noon = 1798113600.0;  // 2026-12-24T12:00:00Z
    // Calendar dates decide, not elapsed hours. A claim at 23:59 on the 23rd is only about twelve
    // hours before noon on the 24th, yet the next day is ready. With an offset the moment counts:
    // 13:00+02:00 is 11:00 UTC on the 24th, so today is already claimed.
    const Case cases[] = {
        {0, "", noon, 1},                                  // never claimed
        {1, "2026-12-24T00:10:00Z", noon, 0},              // claimed today
        {1, "2026-12-23T23:59:00Z", noon, 2},              // yesterday, minutes ago
        {3, "2026-12-20T12:00:00Z", noon, 4},              // days missed: the streak goes on
        {7, "2026-12-23T12:00:00Z", noon, 1},              // after day 7, a new week
        {2, "not a time", noon, 3},                        // unreadable: never locked out
        {9, "2026-12-23T12:00:00Z", noon, 1},              // a stored day out of range counts as none
        {4, "2027-06-01T12:00:00Z", noon, 0},              // a claim in the future (clock set back): wait
        {4, "2026-12-26T09:00:00Z", noon + 86400, 0},      // still the day before that claim's day
        {4, "2026-12-26T09:00:00Z", noon + 3 * 86400, 5},  // a calendar day after it
        {4, "2026-12-24T13:00:00+02:00", noon, 0},         // the same moment's day with an offset
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyRewards::ClaimableDay(c.lastDay, c.lastTime, c.now), c.expected)
            << c.lastDay << " " << c.lastTime;
}

TEST(DailyRewards, ClaimButtonRespondsOnlyOnAReadyDay) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    // Click finds the button by its path, so the privacy dialog, still open at this point, need
    // not be accepted first.
    EXPECT_TRUE(m.Click("MenuCanvas/DailyRewards/Box/Claim"));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000);
    EXPECT_FALSE(m.Click("MenuCanvas/DailyRewards/Box/Claim")) << "once a day";
    EXPECT_EQ(MenuScene::TextAt("MenuCanvas/DailyRewards/Box/Status"), "Come back tomorrow for day 2");
    EXPECT_TRUE(MenuScene::Find("MenuCanvas/DailyRewards/Box/Day1/Tick")->activeSelf());
    // The fixture's clock stands at noon on 24 December, so this makes it noon on the 25th. The
    // step gives the panel a frame to notice the new date and make the button respond again.
    Clock::offset = 86400;
    m.h.Step();
    EXPECT_TRUE(m.Click("MenuCanvas/DailyRewards/Box/Claim"));
    EXPECT_EQ(PrefsManager::GetPlayerTwoState(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward", 0), 2);
    EXPECT_TRUE(Log::Contains("Day=2"));
}

// Moving the clock on two days and back again between claims gets one day, not the week.
TEST(DailyRewards, MovingTheClockBackOpensNothing) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    const std::string claim = "MenuCanvas/DailyRewards/Box/Claim";
    EXPECT_TRUE(m.Click(claim));
    // Now 26 December, and day 2 is claimed under that date. Going back to the 24th puts the
    // stored claim in the future, one hour past noon on the 26th is still its own day, and the
    // 27th is the first date after it, which opens day 3.
    Clock::offset = 2 * 86400;
    m.h.Step();
    EXPECT_TRUE(m.Click(claim));
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward", 0), 2);
    Clock::offset = 0;
    m.h.Step();
    EXPECT_FALSE(m.Click(claim)) << "the day-2 claim is stamped two days ahead";
    Clock::offset = 2 * 86400 + 3600;
    m.h.Step();
    EXPECT_FALSE(m.Click(claim)) << "the day of that claim";
    Clock::offset = 3 * 86400;
    m.h.Step();
    EXPECT_TRUE(m.Click(claim));
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward", 0), 3);
    // Day 1 paid 1000, day 2 a train and no coins, day 3 paid 5000.
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 6000);
}

// Near the largest balance every reward stops at it instead of wrapping to a negative balance.
TEST(Coins, EveryRewardStopsAtTheLargestBalance) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    MainMenuManager* menu = MainMenuManager::instance;
    DogSelectionManager* room = DogSelectionManager::instance;
    // Opening the store comes before StoreScript::instance is read, and the check after it stops
    // the test if the store has not registered itself.
    ASSERT_TRUE(m.Click("MenuCanvas/Store"));
    StoreScript* store = StoreScript::instance;
    ASSERT_NE(store, nullptr);
    // One entry for each way of being paid. The calls are wrapped in functions so that the loop
    // can put the balance back near the limit before each, and the name tells which one failed.
    const std::pair<const char*, std::function<void()>> rewards[] = {
        {"day 1", [&] { menu->Claim(1); }},
        {"day 5", [&] { menu->Claim(5); }},
        {"day 7", [&] { menu->Claim(7); }},
        {"rewarded message", [&] { menu->RewardedToUser(); }},
        {"showroom video", [&] { room->GiveVideoReward(); }},
        {"store offer",
         [&] {
             store->CurrentVideoNo = 1;  // one video pays
             store->WatchStatus();
         }},
        {"main menu video",
         [] {
             // AdType selects which reward RewardedAdWatched pays out, so it has to be set before
             // the call.
             Data::AdType = 2;
             Data::RewardedAdWatched();
         }},
        {"1000-coin video",
         [] {
             Data::AdType = 4;
             Data::RewardedAdWatched();
         }},
    };
    for (const auto& [name, grant] : rewards) {
        // Ten below the limit: a reward of more than ten coins would overflow a plain int
        // addition, and one that paid nothing would leave the balance short of INT_MAX.
        PrefsManager::SetCoinsValue(INT_MAX - 10);
        grant();
        EXPECT_EQ(PrefsManager::GetCoinsValue(), INT_MAX) << name;
        // Reads the raw preference as well, so a balance that is only limited when read back would
        // not pass.
        EXPECT_EQ(PlayerPrefs::GetInt("COINSEARNED", 0), INT_MAX) << name << ": as stored";
    }
}

TEST(Showroom, BuyingTryingAndBrowsing) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    DogSelectionManager* room = DogSelectionManager::instance;
    // One coin short of the 500 price, to test the refusal at its edge. The same purchase is made
    // further down with exactly 500, which must be enough and leave 0.
    PrefsManager::SetCoinsValue(499);
    room->SetLevelValue(1);
    room->UnlockDog(500);  // train 0 shown: nothing to buy
    EXPECT_TRUE(MenuScene::Shown(kRoom + "NotCash"));
    room->OffNoCash();
    EXPECT_TRUE(m.Click(kRoom + "Next"));
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 1) << "a locked train is stored as shown";
    EXPECT_FALSE(MenuScene::Shown(kRoom + "Play"));
    EXPECT_TRUE(MenuScene::Shown(kRoom + "Try"));
    EXPECT_TRUE(m.Click(kRoom + "Panel1/Lock/Buy"));
    EXPECT_TRUE(MenuScene::Shown(kRoom + "NotCash"));
    // A refused purchase must leave both the balance and the ownership flag as they were.
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 499);
    EXPECT_EQ(PrefsManager::GetPlayerOneState(), 0);
    room->OffNoCash();
    PrefsManager::SetCoinsValue(500);
    EXPECT_TRUE(m.Click(kRoom + "Panel1/Lock/Buy"));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_EQ(PrefsManager::GetPlayerOneState(), 1);
    EXPECT_TRUE(MenuScene::Shown(kRoom + "Play"));
    EXPECT_EQ(MenuScene::TextAt(kRoom + "Success/Text"), "Train unlocked successfully.");

    // The try of train 3 lasts until the menu scene is entered again.
    room->selectedDogValue = 2;
    room->OnNextPressed();
    EXPECT_EQ(room->ActiveDog, 3);
    room->OnTryClicked();
    // The key counts from one while the showroom counts from zero, so train 3 is stored under
    // train4Tried.
    EXPECT_EQ(PlayerPrefs::GetInt("train4Tried", 0), 1);
    EXPECT_TRUE(MenuScene::Shown(kRoom + "Play"));
    EXPECT_EQ(MenuScene::TextAt(kRoom + "Success/Text"), "Congratulations! You can try this train");
    GameObject* success = MenuScene::Find(kRoom + "Success");
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(success->activeInHierarchy()) << "shown where the player is";
    ASSERT_TRUE(m.Load());
    // The reload built the scene anew, so the showroom must be fetched again; the old pointer
    // belongs to the scene that was unloaded.
    room = DogSelectionManager::instance;
    EXPECT_EQ(PlayerPrefs::GetInt("train4Tried", 0), 0);
    room->ShowDog(3);
    // Own flags again, because ShowDog is called here without entering the showroom through the
    // menus.
    EXPECT_TRUE(MenuScene::Find(kRoom + "Try")->activeSelf());
    EXPECT_FALSE(MenuScene::Find(kRoom + "Play")->activeSelf());

    // Browsing ends at the last train; a stored index past the models shows nothing.
    room->selectedDogValue = 7;
    room->OnNextPressed();
    EXPECT_EQ(room->selectedDogValue, 7);
    // Still 3 from the ShowDog call above: pressing Next at the last train, index 7, stores no new
    // selection.
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 3);
    // The index is stored as given, and the model shown before must be switched off although there
    // is no other to take its place.
    room->ShowDog(12);
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 12);
    EXPECT_FALSE(MenuScene::Shown("Showroom/Stand/Train3"));
}

// A train the calendar unlocks during the same menu visit is no longer for sale, and the day-2
// card names the train that day unlocks.
TEST(Showroom, ADailyTrainIsNotSoldAgain) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    DogSelectionManager* room = DogSelectionManager::instance;
    // Written as if day 1 had been claimed on the 23rd. The fixture's date is the 24th, so day 2
    // is ready after the next step.
    PlayerPrefs::SetInt("LastReward", 1);
    PlayerPrefs::SetString("LastRewardTime", "2026-12-23T12:00:00Z");
    m.h.Step();
    ASSERT_TRUE(m.Click("MenuCanvas/Buttons/Daily"));
    ASSERT_TRUE(m.Click("MenuCanvas/DailyRewards/Box/Claim"));
    // Searches all ten keys instead of asking for train 2 directly, so the test finds out which
    // train the day really unlocked.
    int unlocked = -1;
    for (int i = 1; i <= 10; ++i)
        if (PlayerPrefs::GetInt(PrefsManager::PlayerKeyOf(i), 0) == 1) unlocked = i;
    ASSERT_EQ(unlocked, 2);
    std::string card = MenuScene::TextAt("MenuCanvas/DailyRewards/Box/Day2/Reward");
    // The card breaks the train's name over lines, and the showroom panel has it on one, so the
    // breaks become spaces before the two are compared.
    std::replace(card.begin(), card.end(), '\n', ' ');
    EXPECT_EQ(card, MenuScene::TextAt(kRoom + "Panel2/Name"));

    // More than the 1500 asked for below. If the purchase is refused, it is because the train is
    // owned and not for lack of coins, which is also why NotCash must stay hidden.
    PrefsManager::SetCoinsValue(5000);
    room->SetLevelValue(1);
    room->ShowDog(2);
    EXPECT_FALSE(MenuScene::Shown(kRoom + "Panel2/Lock")) << "no BUY on an owned train";
    EXPECT_TRUE(MenuScene::Shown(kRoom + "Play"));
    room->UnlockDog(1500);  // a click that was already on its way
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 5000);
    EXPECT_FALSE(MenuScene::Shown(kRoom + "NotCash"));
    EXPECT_TRUE(MenuScene::Shown(kRoom + "Play"));
}

// The mode panel's video-for-coins and the showroom's unlock-by-video are on screen where a player
// looks for them, and pay once their video is watched; the timed gift, which pays nothing, is not.
TEST(Showroom, VideoButtonsAreReachableAndPayAfterTheirVideo) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    std::vector<int> asked;
    // Stands in for the ad: it notes which reward was asked for and reports the video as watched
    // at once. It holds a reference to the local list, hence the reset to nullptr at the end of
    // the test.
    AdCalls::showRewardedAd = [&] {
        asked.push_back(Data::AdType);
        Data::RewardedAdWatched();
    };
    EXPECT_FALSE(MenuScene::Shown("MenuCanvas/Gift"));
    PrefsManager::SetCoinsValue(100);
    ASSERT_TRUE(m.Click("MenuCanvas/Buttons/Play"));
    // Cleared so that the 3 checked after the click can only have been set by that click.
    Data::AdType = 0;
    EXPECT_TRUE(m.Click(kModes + "WatchVideo"));
    EXPECT_EQ(Data::AdType, 3) << "a level-selection coins video";
    // The coins button does not go through the hook above, as the list checked later holds only
    // the showroom's 12. The test therefore reports the video itself: 100 + 500 = 600.
    Data::RewardedAdWatched();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 600);

    ASSERT_TRUE(m.Click(kModes + "Modes/Challenge"));
    ASSERT_TRUE(m.Click(kLevel + "1"));
    // Three steps from train 0 to train 3, whose panel holds the video button.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.Click(kRoom + "Next"));
    EXPECT_TRUE(m.Click(kRoom + "Panel3/Lock/Video"));
    EXPECT_EQ(asked, (std::vector<int>{12}));
    EXPECT_EQ(PrefsManager::GetPlayerThreeState(), 1);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 600) << "free of coins";
    EXPECT_FALSE(MenuScene::Shown(kRoom + "Panel3/Lock"));
    EXPECT_TRUE(MenuScene::Shown(kRoom + "Play"));
    AdCalls::showRewardedAd = nullptr;
}

TEST(Showroom, StatisticsBarsRefillAndTheHornWaitsForTheLastPress) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    DogSelectionManager* room = DogSelectionManager::instance;
    room->SetLevelValue(1);
    auto* speed = MenuScene::Find(kRoom + "Stat0/Fill")->GetComponent<Image>();
    m.h.StepSeconds(2.0f);
    // The bar fills to the statistic as a fraction of 100, so a speed of 45 ends at 0.45. The two
    // seconds before this give the animation time to finish.
    EXPECT_NEAR(speed->fillAmount(), 0.45f, 0.02f);  // train 0's speed 45
    SoundManager* s = SoundManager::Instance;
    room->OnNextPressed();
    m.h.StepSeconds(0.3f);
    // The second press comes 0.3 s after the first. At 0.7 s after the first no horn may have
    // sounded, and at 0.6 s after the second it must have, so the wait starts over with each
    // press. The effects channel is held at half volume meanwhile and is back at full by the last
    // check.
    room->OnNextPressed();
    EXPECT_NEAR(speed->fillAmount(), 0.0f, 0.02f) << "each train refills from empty";
    m.h.StepSeconds(0.4f);
    EXPECT_NE(s->effectsChannel()->clip, s->TrainSelection) << "the first press's horn was cancelled";
    EXPECT_FLOAT_EQ(s->effectsChannel()->volume, 0.5f);
    m.h.StepSeconds(0.2f);
    EXPECT_EQ(s->effectsChannel()->clip, s->TrainSelection);
    m.h.StepSeconds(2.1f);
    EXPECT_FLOAT_EQ(s->effectsChannel()->volume, 1.0f);
    EXPECT_NEAR(speed->fillAmount(), 0.60f, 0.02f);  // train 2's speed 60
}

TEST(Showroom, PlayFollowsTheChosenMode) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    DogSelectionManager* room = DogSelectionManager::instance;
    auto* play = MenuScene::Find(kRoom + "Play")->GetComponent<Button>();
    room->AddListenersOnTrainSelectButton();  // mode "free": a fresh install chose none
    EXPECT_EQ(play->onClick.GetListenerCount(), 0u);
    EXPECT_TRUE(m.Click("MenuCanvas/Buttons/Play"));
    EXPECT_TRUE(m.Click(kModes + "Modes/Challenge"));
    EXPECT_EQ(PrefsManager::GetGameMode(), "Challenge");
    // Exactly one listener, so a single click on Play runs a single action.
    EXPECT_EQ(play->onClick.GetListenerCount(), 1u);
    EXPECT_TRUE(m.Click(kLevel + "1"));
    EXPECT_TRUE(m.Click(kRoom + "Play"));
    // Time for the level to load before the active scene is read.
    m.h.StepSeconds(1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SampleScene");
}

TEST(Modes, LocksOpenByProgressDayFourOrAVideo) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    const std::string error = kModes + "Error/Box/Text";
    EXPECT_TRUE(m.Click("MenuCanvas/Buttons/Play"));
    LevelSelecionHandler* modes = LevelSelecionHandler::Instance;
    ASSERT_NE(modes, nullptr);
    struct Case {
        int unlocked;
        bool open;
    };
    // The edge of the progress rule: with 5 levels unlocked Training is still refused, with 6 it
    // opens.
    for (Case c : {Case{1, false}, Case{5, false}, Case{6, true}}) {
        PrefsManager::SetLevelLocking(c.unlocked);
        modes->HideError();
        // FreeMode(false) asks for Training and FreeMode(true) for the Free mode.
        modes->FreeMode(false);
        EXPECT_EQ(PrefsManager::GetGameMode() == "Training", c.open) << c.unlocked;
        if (!c.open) {
            EXPECT_EQ(MenuScene::TextAt(error), LevelSelecionHandler::kTrainingLocked);
        }
        // An accepted mode moves on to the showroom, so each round goes back before the next.
        DogSelectionManager::instance->OnTrainSelectionBackBttnClicked();
    }
    PrefsManager::SetLevelLocking(1);
    // A known mode, so that the later check can tell that an unlock alone did not switch to
    // another one.
    PrefsManager::SetGameMode("Challenge");
    modes->FreeMode(true);
    EXPECT_EQ(MenuScene::TextAt(error), LevelSelecionHandler::kFreeLocked);
    modes->FreeMode(false);  // Training pressed last, before the video's reward
    // The reward opens whichever mode was refused last. Free was asked for first and Training
    // after it, so only Training opens here; asking for Free again and watching once more opens
    // that.
    modes->CoinsModeUnlockedOnRewAd();
    EXPECT_EQ(PrefsManager::GetUnlockTrainingMode(), 1);
    EXPECT_EQ(PrefsManager::GetUnlockCoinMode(), 0);
    modes->FreeMode(true);
    modes->CoinsModeUnlockedOnRewAd();
    EXPECT_EQ(PrefsManager::GetUnlockCoinMode(), 1);
    EXPECT_FALSE(MenuScene::Shown(kModes + "Error"));
    EXPECT_EQ(PrefsManager::GetGameMode(), "Challenge") << "unlocked, not entered";
    modes->FreeMode(true);
    EXPECT_EQ(PrefsManager::GetGameMode(), "Free");
    EXPECT_EQ(PrefsManager::GetCoinMode(), 1);
    EXPECT_TRUE(MenuScene::Shown("DogSelectionCanvas"));
}

TEST(Modes, TheLevelListLocksScrollsAndShinesByProgress) {
    struct Case {
        int unlocked;
        // From 10 unlocked levels on this is the unlocked count divided by 20, for example 15 / 20
        // = 0.75, while 1 and 5 stay at the start. The 1.25 for 25 is cut to 1.0 in the
        // comparison, since the list cannot scroll past its end.
        float scroll;
        // The newest unlocked level shines. With 25 unlocked there is no such button among the 20,
        // so none does.
        int shining;  // 0: none
    };
    const Case cases[] = {{1, 0.0f, 1}, {5, 0.0f, 5}, {10, 0.5f, 10}, {15, 0.75f, 15}, {20, 1.0f, 20}, {25, 1.25f, 0}};
    for (const Case& c : cases) {
        MenuScene m;
        // Set after the fixture has installed the engine and before the scene loads, so the list
        // is built from this progress.
        PrefsManager::SetLevelLocking(c.unlocked);
        ASSERT_TRUE(m.Load()) << m.error;
        EXPECT_TRUE(m.Click("MenuCanvas/Buttons/Play"));
        EXPECT_TRUE(m.Click(kModes + "Modes/Challenge"));
        auto* scroll = MenuScene::Find("LevelSelectionCanvas/LevelPanel0/Scroll")->GetComponent<ScrollRect>();
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), std::min(c.scroll, 1.0f)) << c.unlocked;
        for (int n = 1; n <= 20; ++n) {
            GameObject* b = MenuScene::Find(kLevel + std::to_string(n));
            // For every level the button, the lock and the shine must agree: a level is either
            // playable or shows its lock, never both.
            EXPECT_EQ(b->GetComponent<Button>()->interactable, n <= c.unlocked) << c.unlocked << " level " << n;
            EXPECT_EQ(MenuScene::Shown(kLevel + std::to_string(n) + "/Lock"), n > c.unlocked) << n;
            EXPECT_EQ(b->GetComponent<UIShine>()->enabled(), n == c.shining) << c.unlocked << " level " << n;
        }
    }
}

// The level list shows each won level's best time and stars from the progress store, and the mouse
// wheel scrolls the sideways list.
TEST(Modes, TheLevelListShowsRecordsAndScrollsByTheWheel) {
    MenuScene m;
    PrefsManager::SetLevelLocking(5);
    // Level 3 won in 83 seconds with 2 stars. The time must appear as 01:23, the second star at
    // full opacity and the third one fainter.
    PrefsManager::RecordLevelResult(3, 83, 2);
    ASSERT_TRUE(m.Load()) << m.error;
    EXPECT_TRUE(m.Click("MenuCanvas/Buttons/Play"));
    EXPECT_TRUE(m.Click(kModes + "Modes/Challenge"));
    EXPECT_EQ(MenuScene::TextAt(kLevel + "3/Best"), "BEST 01:23");
    EXPECT_EQ(MenuScene::Find(kLevel + "3/Star2")->GetComponent<Image>()->color.a, 1.0f);
    EXPECT_LT(MenuScene::Find(kLevel + "3/Star3")->GetComponent<Image>()->color.a, 1.0f);
    // Level 4 is unlocked but has no record, so its time stays empty and its stars are hidden, not
    // just dimmed.
    EXPECT_EQ(MenuScene::TextAt(kLevel + "4/Best"), "");
    EXPECT_FALSE(MenuScene::Shown(kLevel + "4/Star1"));

    auto* scroll = MenuScene::Find("LevelSelectionCanvas/LevelPanel0/Scroll")->GetComponent<ScrollRect>();
    Canvas* canvas = scroll->GetComponent<RectTransform>()->canvas();
    // The wheel event needs a window position and ViewRect is in canvas units, so the centre is
    // converted; the pointer has to be over the list for it to scroll.
    Vector2 at = canvas->CanvasToScreen(scroll->ViewRect().center());
    InputFeed feed;
    // With 5 levels unlocked the list opens at its start, which leaves room to move onward.
    const float before = scroll->horizontalNormalizedPosition();
    feed.Wheel(-2.0f, at);  // down: onward through the levels
    EXPECT_GT(scroll->horizontalNormalizedPosition(), before);
}
