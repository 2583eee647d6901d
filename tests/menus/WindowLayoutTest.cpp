// Every screen laid out at the window shapes players use (4:3, 16:9, 21:9, portrait, and a window
// resized live to 900 x 700): no control or text cut by the window, no two of them on top of each
// other. The menu's screens and panels one by one; the drive of level 1 at its moments (intro,
// mission, prompts, driving with the objective, the brake call, the station's sticker, the reward
// screen), then the in-level panels.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/screens/DriveGuide.h"
#include "gameplay/screens/SoundCaption.h"
#include "menus/DogSelectionManager.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/menus/WindowLayout.h"

using window_layout::Layout;

namespace {
struct Shape {
    int w, h;
};
// The resize comes last, from the portrait window before it, without a reload.
const Shape kShapes[] = {{1024, 768}, {1280, 720}, {2560, 1080}, {720, 1280}, {900, 700}};

class WindowLayout : public ::testing::Test {
protected:
    void TearDown() override { Screen::width = 1280, Screen::height = 720; }
    // The screen as it stands, at every shape; `step` lets the window's size reach the scene.
    void Check(const std::string& screen, const std::function<void()>& step) {
        for (Shape s : kShapes) {
            Screen::width = s.w, Screen::height = s.h;
            step();
            EXPECT_EQ(Layout().Report(), "") << s.w << "x" << s.h << ": " << screen;
        }
        Screen::width = 1280, Screen::height = 720;
        step();
    }
};

void Show(const std::string& path, bool on) {
    GameObject* go = MenuScene::Find(path);
    ASSERT_TRUE(go) << path;
    go->SetActive(on);
}
}  // namespace

TEST(WindowLayoutInk, WrapsAtTheBoxAsTheDesktopFontDoes) {
    // "MENU" in bold at 24: M 995 + E 683 + N 837 + U 812 thousandths.
    EXPECT_NEAR(Layout::InkSize("MENU", 24, true, 1000).x, 24 * 3.327f, 0.1f);
    Vector2 one = Layout::InkSize("one two", 20, false, 1000), two = Layout::InkSize("one two", 20, false, 50);
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_LT(two.x, one.x);
    EXPECT_FLOAT_EQ(Layout::InkSize("a\nb", 20, false, 1000).y, 2 * Layout::InkSize("a", 20, false, 1000).y);
}

TEST_F(WindowLayout, TheMenuScreensAndPanels) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    auto step = [&] { m.h.StepSeconds(0.5f); };  // past the panels' pop-in
    const char* panels[] = {"PrivacyDialog", "DailyRewards", "SettingsPanel", "ControlsPanel",
                            "ExitDialog",    "StorePanel",   "Rewarded"};
    for (const char* panel : panels) Show(std::string("MenuCanvas/") + panel, false);
    Check("main menu", step);
    for (const char* panel : panels) {
        Show(std::string("MenuCanvas/") + panel, true);
        if (std::string(panel) == "Rewarded")
            MenuScene::Find("MenuCanvas/Rewarded/Text")->GetComponent<Text>()->text = "You are rewarded 50 Coins.";
        Check(panel, step);
        Show(std::string("MenuCanvas/") + panel, false);
    }
    Show("MoreGames/Panel", true);
    Check("more games", step);
    Show("MoreGames/Panel", false);

    DogSelectionManager* room = DogSelectionManager::instance;
    room->OnMainMenuPlayClicked();
    room->OnModeSelection();
    Check("modes", step);
    Show("LevelSelectionCanvas/ModePanel/Error", true);
    MenuScene::Find("LevelSelectionCanvas/ModePanel/Error/Box/Text")->GetComponent<Text>()->text =
        "Complete 5 Levels of Challenge Mode to play Training Mode, or Watch Video to unlock!";
    Check("mode locked", step);
    Show("LevelSelectionCanvas/ModePanel/Error", false);
    Show("LevelSelectionCanvas/ModePanel", false);
    Show("LevelSelectionCanvas/LevelPanel0", true);
    Check("levels", step);

    room->SetLevelValue(1);
    room->ShowDog(1);
    Show("DogSelectionCanvas/Try", true);
    Show("DogSelectionCanvas/Prev", true);
    Check("showroom", step);
    Show("DogSelectionCanvas/NotCash", true);
    Check("not enough coins", step);
    Show("DogSelectionCanvas/NotCash", false);
    Show("DogSelectionCanvas/Success", true);
    MenuScene::Find("DogSelectionCanvas/Success/Text")->GetComponent<Text>()->text =
        "Congratulations! You can try this train";
    Check("train message", step);
}

TEST_F(WindowLayout, LevelOneFromItsIntroToItsRewardAndTheInLevelPanels) {
    using namespace scene_checks;
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    auto hold = [&] { Engine::Step(0.0f); };  // lays the frame out again without moving the game on
    Autopilot pilot;
    std::string seen;
    auto once = [&](const std::string& moment) {
        if (seen.find("[" + moment + "]") != std::string::npos) return false;
        seen += "[" + moment + "]";
        return true;
    };
    GameHandler* cab = nullptr;
    int stickerFrames = 0;
    for (int i = 0; i < 20000 && !(LevelWon() && Up(Find("Screens/LevelComplete/Buttons"))); ++i) {
        UIManagerObject* ui = UIManagerObject::instance;
        cab = GameHandler::Instance;
        if (Up(Find("Screens/IntroCards/Level1")) && once("intro")) Check("intro card", hold);
        if (ui && Up(ui->ObjectivePanel) && once("mission")) Check("mission", hold);
        if (cab)
            for (const auto& hand :
                 {cab->hand1, cab->hand2, cab->hand3, cab->hand4, cab->hand5, cab->hand6, cab->hand3New})
                if (Up(hand) && once(hand->name)) Check("prompt " + hand->name, hold);
        if (Up(Find("Screens/Objectives/L1_0")) && Up(Find("GameplayCanvas/GuideAhead")) && Time::timeScale > 0 &&
            once("driving"))
            Check("driving", hold);
        if (Up(Find("GameplayCanvas/GuideStop")) && Time::timeScale > 0 && once("stop")) Check("brake call", hold);
        if (Up(Find("Screens/Banner")) && once("banner")) Check("objective banner", hold);
        if (Up(Find("Screens/Sticker")) && once("sticker")) Check("station sticker", hold);
        // The sticker stays up for seconds while the notices of the drive may still come.
        stickerFrames += Up(Find("Screens/Sticker")) ? 1 : 0;
        if (stickerFrames == 240 && once("sticker later")) Check("station sticker, 4 s on", hold);
        pilot.Drive();
        Engine::Step(s.h.frameTime);
    }
    ASSERT_TRUE(LevelWon());
    EXPECT_EQ(seen, "[intro][hand1][mission][driving][banner][hand3New][stop][sticker][sticker later]");
    Show("Screens/LevelComplete/RatingPrompt", false);
    Check("level complete", hold);
    Show("Screens/LevelComplete/RatingPrompt", true);
    Check("rating prompt", hold);
    Show("Screens/LevelComplete", false);

    // The cab's own panels and notices, shown together as the busiest drive would (the guide and
    // the sound caption, which would hide their lines now the level is won, held still).
    Find("GameplayCanvas")->GetComponent<DriveGuide>()->SetEnabled(false);
    Find("GameplayCanvas")->GetComponent<SoundCaption>()->SetEnabled(false);
    for (const char* path :
         {"GameplayCanvas", "GameplayCanvas/Coins", "GameplayCanvas/ForkliftPanel", "GameplayCanvas/SoundCaption",
          "GameplayCanvas/ReadOuts/GuideOver", "GameplayCanvas/GuideAhead", "GameplayCanvas/GuideStop",
          "GameplayCanvas/XpPlus", "GameplayCanvas/ExpDown", "GameplayCanvas/TimeUp", "Screens/Objectives/L1_1"})
        Show(path, true);
    const std::pair<const char*, const char*> texts[] = {
        {"GameplayCanvas/SoundCaption", "Horn"},
        {"GameplayCanvas/TimeUp", "Time up!"},
        {"GameplayCanvas/GuideAhead", "STATION 860    LIMIT 40 IN 120    SIGNAL 340    HURDLE 95"},
        {"GameplayCanvas/GuideStop", "BRAKE! BELOW 5 TO STOP (NOW 44)"}};
    for (const auto& [path, text] : texts) Find(path)->GetComponent<Text>()->text = text;
    hold();
    for (const auto& [path, text] : texts) EXPECT_TRUE(Layout().Of(path)) << path << " is not shown";
    Check("a busy drive", hold);
    Show("GameplayCanvas/ForkliftPanel", false);
    Show("GameplayCanvas/ChasePanel", true);
    Check("the chase's panel", hold);

    struct Panel {
        const char* path;
        const char* text;
    } panels[] = {{"Screens/PauseMenu", nullptr},
                  {"Screens/LevelFail", "Crashed into the thieves' roadblock! \n Stop before it"},
                  {"Screens/TimeUp", nullptr},
                  {"Screens/Continue", nullptr},
                  {"Screens/Loading", nullptr}};
    for (const Panel& p : panels) {
        Show(p.path, true);
        if (p.text) Find("Screens/LevelFail/Statement")->GetComponent<Text>()->text = p.text;
        Check(p.path, hold);
        Show(p.path, false);
    }
}
