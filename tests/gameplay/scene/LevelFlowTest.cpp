// A level of the shipped gameplay scene as a new player meets it: the intro and the mission
// statement that holds the game, the objectives banner, the statement again from the pause screen,
// and the coin run's continue after its time is up.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/objectives/ObjectiveHandler.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/TimeController.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

using namespace scene_checks;

// Level 1 as a new player meets it: the intro camera circles the start under the level's card, then
// the objectives start and the mission statement holds the game until OK; the banner leads from
// the first objective to the last, and the level ends at the station while the last is current.
TEST(GameplayScene, LevelOneIntroStatementObjectivesAndEnd) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    s.h.StepSeconds(1.0f);
    UIManagerObject* ui = UIManagerObject::instance;
    ObjectiveHandler* objectives = ObjectiveHandler::instance;
    ASSERT_TRUE(ui && objectives);
    EXPECT_EQ(Camera::main(), Find("Level1/Intro/Camera")->GetComponent<Camera>());
    EXPECT_TRUE(Find("Screens/IntroCards/Level1")->activeInHierarchy());
    EXPECT_FALSE(objectives->Started);
    EXPECT_FALSE(Up(ui->ObjectivePanel));

    int frames = 0;
    while (!Up(ui->ObjectivePanel) && frames++ < 180) s.h.Step();
    ASSERT_TRUE(Up(ui->ObjectivePanel)) << "no statement after the intro";
    EXPECT_TRUE(objectives->Started);
    EXPECT_EQ(objectives->Progress, 0);
    EXPECT_NE(Camera::main(), Find("Level1/Intro/Camera")->GetComponent<Camera>());
    EXPECT_FALSE(Find("Screens/IntroCards/Level1")->activeInHierarchy());
    EXPECT_TRUE(Find("Screens/Objectives/L1_0")->activeInHierarchy());
    EXPECT_TRUE(Find("Level1/zones/objectiveGate")->activeInHierarchy());
    EXPECT_EQ(ui->objectiveText->text, ui->ObjectiveText[0]);
    EXPECT_NE(ui->objectiveText->text.find("first run"), std::string::npos) << ui->objectiveText->text;

    // Frozen until dismissed: the clock and the train stand still, the controls are hidden.
    GameHandler::Instance->sliderSpeed->SetValue(20);
    const float clock = Time::time, at = GameplayScene::Train()->Position;
    s.h.Step(120);
    EXPECT_EQ(Time::time, clock);
    EXPECT_EQ(GameplayScene::Train()->Position, at);
    EXPECT_FALSE(Find("GameplayCanvas")->activeSelf());
    EXPECT_TRUE(Up(ui->ObjectivePanel));
    Input::SetKey(KeyCode::Return, true);  // Enter works the OK button
    s.h.Step();
    Input::SetKey(KeyCode::Return, false);
    EXPECT_FALSE(Up(ui->ObjectivePanel));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Find("GameplayCanvas")->activeSelf());

    bool banner = false;
    int progressAtBanner = -1;
    s.Drive(6000, [&] {
        if (objectives->toFade && objectives->toFade->gameObject->activeInHierarchy() && !banner)
            banner = true, progressAtBanner = objectives->Progress;
        return LevelWon() || LevelLost();
    });
    ASSERT_TRUE(LevelWon());
    EXPECT_TRUE(banner);
    EXPECT_EQ(progressAtBanner, 1);
    EXPECT_EQ(objectives->Progress, 1);  // the last objective, the station, was current at the end
    EXPECT_FALSE(Find("Screens/Objectives/L1_0")->activeInHierarchy());
    EXPECT_FALSE(Find("Level1/zones/objectiveGate")->activeInHierarchy());
    EXPECT_TRUE(Log::Contains("Objective banner: objective 2 of 2"));
}

// The pause screen's mission button leaves the pause and shows the level's statement again; OK
// goes back to driving.
TEST(GameplayScene, ThePauseScreenShowsTheStatementAgain) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(3)) << s.error;
    ASSERT_TRUE(s.PastTheIntro());
    s.h.Step(10);
    UIManagerObject* ui = UIManagerObject::instance;
    ui->ShowPauseMenu();
    s.h.Step(10);
    ASSERT_EQ(Time::timeScale, 0.0f);
    ASSERT_TRUE(Find("Screens/PauseMenu/Mission")->GetComponent<Button>()->Click());
    EXPECT_FALSE(Up(ui->pauseMenu));
    EXPECT_TRUE(Up(ui->ObjectivePanel));
    EXPECT_EQ(ui->objectiveText->text, ui->ObjectiveText[2]);
    s.h.Step(10);
    EXPECT_EQ(Time::timeScale, 0.0f);  // the cancelled freeze of the pause does not matter here
    EXPECT_TRUE(GameplayScene::CloseStatement());
    s.h.Step(10);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Up(ui->pauseMenu));
}

// The coin run's time-up dialog offers a continue: ten more seconds, the dialog and the HUD's
// time-up line gone, play resumed; when those run out the dialog comes again.
TEST(GameplayScene, TheCoinRunsContinueGivesTenMoreSeconds) {
    GameplayScene s;
    PrefsManager::SetCoinMode(1);
    ASSERT_TRUE(s.Load(20, 0, "Free")) << s.error;
    ASSERT_TRUE(s.PastTheIntro());
    UIManagerObject* ui = UIManagerObject::instance;
    auto* timer = FindObjectOfType<TimeController>();
    ASSERT_TRUE(timer);
    timer->timeToCompleteLevel = 1.0f;
    s.h.StepSeconds(3.2f);  // time up, and the dialog 2 s later
    ASSERT_TRUE(Up(ui->timeupsDialog));
    ASSERT_EQ(Time::timeScale, 0.0f);
    ASSERT_TRUE(Find("Screens/TimeUp/Continue")->GetComponent<Button>()->Click());
    EXPECT_TRUE(Up(ui->ContinuePannel));
    ASSERT_TRUE(Find("Screens/Continue/More")->GetComponent<Button>()->Click());
    EXPECT_FALSE(Up(ui->ContinuePannel));
    EXPECT_FALSE(Up(ui->timeupsDialog));
    EXPECT_FALSE(Find("GameplayCanvas/TimeUp")->activeSelf());
    EXPECT_TRUE(Find("GameplayCanvas")->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(TimeController::isTimeOver);
    s.h.StepSeconds(9.5f);
    EXPECT_FALSE(Up(ui->timeupsDialog));
    s.h.StepSeconds(3.0f);
    EXPECT_TRUE(Up(ui->timeupsDialog));

    // Declined, the dialog stays with its buttons.
    ASSERT_TRUE(Find("Screens/TimeUp/Continue")->GetComponent<Button>()->Click());
    ASSERT_TRUE(Find("Screens/Continue/Close")->GetComponent<Button>()->Click());
    EXPECT_FALSE(Up(ui->ContinuePannel));
    EXPECT_TRUE(Up(ui->timeupsDialog));
    EXPECT_EQ(Time::timeScale, 0.0f);
}
