/*
 * Plays the screens that cover a running level and checks the time scale, sound, stored values,
 * analytics and scene loads they leave behind. A first frame starts the level; then a screen is
 * asked for, some with a delay in game time, and its buttons are called directly. Pause, fail,
 * time-up and the mission statement stop the clock, so each way out has to set it running again.
 * The last tests cross into the menu scene, where a stored flag decides whether it opens on the
 * level selection.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "gameplay/screens/ComingFromGameplayController.h"
#include "menus/DogSelectionManager.h"
#include "tests/gameplay/CabWorld.h"

namespace {
constexpr const char* kHurdle = "Use Brakes to stop the train on Station";
constexpr const char* kCrashed = "Crashed! \n Drive Carefully!";

TEST(InLevelScreens, StartPlaysTheMusicAndShowsTheControls) {
    ScreensWorld w(4);
    // Set before the first frame, since the listener takes its volume from the stored setting when
    // the level starts.
    PrefsManager::SetSound(0.8f);
    w.h.Step();
    EXPECT_EQ(UIManagerObject::instance, w.ui);
    EXPECT_EQ(w.ui->currLevel, 4);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);
    EXPECT_EQ(ScreensWorld::ClipOf(w.music), "bg");
    EXPECT_TRUE(w.music->loop);
    EXPECT_FLOAT_EQ(w.music->volume, 0.3f);
    EXPECT_TRUE(w.controls->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// The panel and the silence come at once; only the freeze waits for its 0.05 s. Two frames fall
// short of that and four pass it. Resuming brings the volume back to the stored 0.8.
TEST(InLevelScreens, PauseFreezesFiftyMillisecondsLaterAndResumeRestores) {
    ScreensWorld w;
    PrefsManager::SetSound(0.8f);
    w.h.Step();
    w.ui->ShowPauseMenu();
    EXPECT_TRUE(w.pause->activeSelf());
    EXPECT_FALSE(w.controls->activeSelf());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    w.h.Step(2);  // 0.031 s
    EXPECT_EQ(Time::timeScale, 1.0f);
    w.h.Step(2);  // 0.063 s
    EXPECT_EQ(Time::timeScale, 0.0f);

    w.ui->HidePauseMenu();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(w.pause->activeSelf());
    EXPECT_TRUE(w.controls->activeSelf());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);
}

// Every way off the pause screen inside its 0.05 s freeze delay cancels the freeze: resume, and
// the home and replay buttons, whose scene takes a few frames to load.
TEST(InLevelScreens, LeavingThePauseScreenInsideTheFreezeDelayIsNotFollowedByTheFreeze) {
    struct Case {
        const char* name;
        // The cases differ only in which button method is called, so each holds a pointer to it.
        void (UIManagerObject::*press)();
    };
    for (const Case& c : {Case{"resume", &UIManagerObject::HidePauseMenu}, Case{"home", &UIManagerObject::RedirectHome},
                          Case{"home, short form", &UIManagerObject::RedirectToHome},
                          Case{"replay", &UIManagerObject::ReplayButtonEvent}}) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        w.h.Step();
        w.ui->ShowPauseMenu();
        // One frame, about 0.016 s, so the button is pressed while the freeze is still pending.
        w.h.Step();
        (w.ui->*c.press)();
        // Ten frames reach well past the 0.05 s delay; a freeze that was still pending would show
        // up in one of them.
        for (int i = 0; i < 10; ++i) {
            w.h.Step();
            EXPECT_EQ(Time::timeScale, 1.0f) << "frame " << i;
        }
    }
}

// The delay runs on game time: at a scale of 0.7, two seconds of it take 2 / 0.7, or about 2.86 s,
// of real time. The failure is reported when it is asked for, long before the menu appears.
TEST(InLevelScreens, FailRequestUnderSlowMotionShowsAfterTwoSecondsOfGameTime) {
    ScreensWorld w;
    w.h.Step();
    const float realStart = Time::unscaledTime;
    Time::timeScale = 0.7f;
    w.ui->ShowLevelFailAfter(2.0f, kHurdle);
    ASSERT_EQ(w.fails.size(), 1u);  // the failure hook fires at once
    EXPECT_EQ(w.fails[0].level, 7);
    EXPECT_EQ(w.fails[0].reason, kHurdle);

    int frames = 0;
    // The menu is due after about 183 frames; the limit of 400 ends the loop if it never opens.
    while (!w.failMenu->activeSelf() && frames < 400) {
        w.h.Step();
        ++frames;
    }
    const float dt = w.h.frameTime;
    // The exact moment falls between two frames, so one frame of slack is allowed, measured in
    // game time here and in real time below.
    EXPECT_NEAR(static_cast<float>(frames) * dt * 0.7f, 2.0f, dt * 0.7f);  // game time
    EXPECT_NEAR(Time::unscaledTime - realStart, 2.0f / 0.7f, dt);          // about 2.9 s of real time
    EXPECT_EQ(w.failText->text, kHurdle);
    // Opening the menu stops the clock, replacing the slow motion that was running.
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(w.controls->activeSelf());
    EXPECT_EQ(ScreensWorld::ClipOf(w.music), "defeat");
    EXPECT_FALSE(w.music->loop);  // the jingle plays once
    EXPECT_FLOAT_EQ(w.music->volume, 0.6f);
    EXPECT_FALSE(w.engineSound->isPlaying());
}

// The sound player outlives the scene: after a replay the engine sound of the run before must not
// loop on until the new run's read-out reaches a band.
TEST(InLevelScreens, TheEngineSoundOfTheRunBeforeStopsWhenTheLevelStarts) {
    ScreensWorld w;
    // Stands for the sound left over from the run before: it is playing before this level has had
    // its first frame.
    w.engineSound->Play();
    ASSERT_TRUE(w.engineSound->isPlaying());
    w.h.Step();
    EXPECT_FALSE(w.engineSound->isPlaying());
    EXPECT_EQ(w.level->alreadyOption, 0);
}

// Challenge and Training report the stored level; Free reports 25 whatever is stored.
TEST(InLevelScreens, FailureHookLevelByMode) {
    struct Case {
        const char* mode;
        int stored;
        int reported;
    };
    for (const Case& c : {Case{"Challenge", 7, 7}, Case{"Training", 3, 3}, Case{"Free", 7, 25}}) {
        SCOPED_TRACE(c.mode);
        ScreensWorld w(c.stored, c.mode);
        w.h.Step();
        w.ui->ShowLevelFailAfter(2.0f, "Time up!");
        ASSERT_EQ(w.fails.size(), 1u);
        EXPECT_EQ(w.fails[0].level, c.reported);
        EXPECT_EQ(w.fails[0].mode, c.mode);
        EXPECT_EQ(w.fails[0].reason, "Time up!");
    }
}

// A level ends once: the first ending asked for holds, with its own text, and is reported once; a
// completion after a fail, or a fail after a completion, is refused.
TEST(InLevelScreens, ALevelEndsOnce) {
    {
        ScreensWorld w;
        w.h.Step();
        w.ui->ShowLevelFailAfter(2.0f, kCrashed);
        w.h.StepSeconds(0.1f);
        // Asked for 0.1 s later, inside the first request's 2 s wait: the level counts as ended
        // from the request, not from the moment the menu shows.
        w.ui->ShowLevelFailAfter(2.0f, "Time up!");
        w.level->CallLevelComplete();
        Time::timeScale = 1.0f;
        w.h.StepSeconds(12.0f);
        EXPECT_TRUE(w.failMenu->activeSelf());
        EXPECT_EQ(w.failText->text, kCrashed);
        EXPECT_FALSE(w.complete->activeSelf());
        int failReports = 0;
        for (const auto& r : w.progression->Records())
            if (std::get<std::string>(r.params[0].value) == "Fail") ++failReports;
        EXPECT_EQ(failReports, 1);
        EXPECT_EQ(w.fails.size(), 1u);
    }
    {
        ScreensWorld w;
        w.h.Step();
        const int coins = PrefsManager::GetCoinsValue();
        w.level->CallLevelComplete();
        // Five seconds into the nine-second wait before the complete screen, so the level has
        // ended although nothing shows it yet.
        w.h.StepSeconds(5.0f);
        w.ui->ShowLevelFailAfter(2.0f, kHurdle);
        w.ui->ShowTimeUpAfter(2.0f);
        w.h.StepSeconds(15.0f);
        EXPECT_TRUE(w.complete->activeSelf());
        EXPECT_FALSE(w.failMenu->activeSelf());
        EXPECT_FALSE(w.timeUp->activeSelf());
        EXPECT_TRUE(w.fails.empty());
        // Level 7 pays entry 6, and the refused endings neither block the payment nor repeat it.
        EXPECT_EQ(PrefsManager::GetCoinsValue(), coins + w.level->reward[6]);
    }
}

// The text is entry level minus one, so level 7 shows entry 6. Where there is no such entry, as
// for 21 or 0, the first text is shown with one warning.
TEST(InLevelScreens, MissionStatementFreezesAndPicksTheLevelsText) {
    struct Case {
        int level;
        const char* mode;
        const char* text;
        int warnings;
    };
    const Case cases[] = {
        {7, "Challenge", "Get behind the wheels and transport the cars to the trailor truck.", 0},
        {1, "Training", "Get behind the wheels and load the cars to the trailor truck.", 0},
        {20, "Challenge", " Collect coins while practicing your driving skills and dont let loaded cars fell down.", 0},
        // The coin mode shows the coin level's own entry (19), as its objectives do.
        {3, "Free", " Collect coins while practicing your driving skills and dont let loaded cars fell down.", 0},
        {21, "Challenge", "Get behind the wheels and load the cars to the trailor truck.", 1},  // no entry 20
        {0, "Challenge", "Get behind the wheels and load the cars to the trailor truck.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ScreensWorld w(7, c.mode);
        w.h.Step();
        // Changed after the level has started: the text is chosen from the stored level at the
        // moment the statement is shown.
        PrefsManager::SetCurrentLevel(c.level);
        // Leaves only the lines logged by showing the statement to be counted.
        Log::ClearCapture();
        w.ui->ShowStatment();
        EXPECT_EQ(w.statementText->text, c.text);
        EXPECT_EQ(Log::Count("no mission statement"), c.warnings);
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_TRUE(w.statementPanel->activeSelf());
        EXPECT_FALSE(w.controls->activeSelf());
        w.ui->DisableObjectivePanel();
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(w.statementPanel->activeSelf());
        EXPECT_TRUE(w.controls->activeSelf());
    }
}

TEST(InLevelScreens, TimeUpInTheCoinModeShowsTheDialogAndReportsNothing) {
    ScreensWorld w(20, "Free");
    w.h.Step();
    // Taken after the first frame, because the start of the level reports something itself.
    size_t before = w.progression->Records().size();
    w.ui->ShowTimeUpAfter(2.0f);
    w.h.StepSeconds(1.9f);
    EXPECT_FALSE(w.timeUp->activeSelf());
    w.h.StepSeconds(0.2f);
    EXPECT_TRUE(w.timeUp->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(w.controls->activeSelf());
    EXPECT_EQ(ScreensWorld::ClipOf(w.music), "defeat");
    EXPECT_FALSE(w.engineSound->isPlaying());
    EXPECT_EQ(w.progression->Records().size(), before);
    // Unlike a fail request, which reaches the failure hook in Free mode too, the time-up dialog
    // does not call it.
    EXPECT_TRUE(w.fails.empty());
}

// The delay is 9 s, checked at 8.9 and 9.1 s. Opening the screen also takes the fade away and
// stops the run's clock, whose reading must be the one on the label.
TEST(InLevelScreens, StationStopOpensTheLevelCompleteScreenNineSecondsLater) {
    ScreensWorld w;
    w.h.StepSeconds(1.0f);
    w.fade->SetActive(true);  // the station stop fades at 7 s
    w.level->CallLevelComplete();
    w.h.StepSeconds(8.9f);
    EXPECT_FALSE(w.complete->activeSelf());
    w.h.StepSeconds(0.2f);
    EXPECT_TRUE(w.complete->activeSelf());
    EXPECT_FALSE(w.fade->activeSelf());
    EXPECT_FALSE(w.controls->activeSelf());
    EXPECT_TRUE(w.counter->stopTimer);
    EXPECT_EQ(w.timeLabel->text, w.counter->timer);
    EXPECT_FALSE(w.counter->timer.empty());
}

// The coin level's last coin (2.5 s) and then its station stop (9 s) both ask for the screen: the
// level is completed, paid and reported once, and its countdown stops, so a won run cannot time out.
TEST(InLevelScreens, ALevelCompletesOnceAndNoLongerRunsOutOfTime) {
    ScreensWorld w(20, "Free");
    w.h.Step();
    // Less time than the 11 s stepped below, so a countdown that kept running would bring up the
    // time-up dialog.
    w.timer->timeToCompleteLevel = 5.0f;
    w.ui->ShowLevelCompleteAfter(2.5f);
    w.h.StepSeconds(1.0f);
    // Asked for 1 s into the first request's 2.5 s wait. The screen opens at 2.5 s, and the
    // request due at 10 s finds the level complete and only logs a line.
    w.level->CallLevelComplete();
    w.h.StepSeconds(10.0f);
    EXPECT_TRUE(w.complete->activeSelf());
    EXPECT_FALSE(w.timer->enabled());
    EXPECT_FALSE(w.timeUp->activeSelf());
    int completes = 0;
    for (const auto& r : w.progression->Records())
        if (std::get<std::string>(r.params[0].value) == "Complete") ++completes;
    EXPECT_EQ(completes, 1);
    // The balance equals one reward of level 20, entry 19; a second payment would double it.
    EXPECT_EQ(PrefsManager::GetCoinsValue(), w.level->reward[19]);
    EXPECT_EQ(Log::Count("the level is already complete"), 1);
}

// Every way out of a level: the scene asked for, the stored writes, time scale back to 1.
TEST(InLevelScreens, LeavingPaths) {
    struct Case {
        const char* name;
        // Chooses the screen the button belongs to: the reward screen, or the fail screen opened
        // without its delay.
        bool fromRewardScreen;
        std::function<void(ScreensWorld&)> press;
        const char* scene;
        // Only the reward screen's Next moves the stored level on, from 7 to 8.
        int levelAfter;
        // Set only by the reward screen's menu button; it is what makes the menu open on the level
        // selection.
        int comingFlag;
        // Set only by the reward screen's replay, not by the replay of the fail screen.
        bool replayFlag;
    };
    const Case cases[] = {
        {"fail screen replay", false, [](ScreensWorld& w) { w.ui->ReplayButtonEvent(); }, "SampleScene", 7, 0, false},
        {"home", false, [](ScreensWorld& w) { w.ui->RedirectHome(); }, "MenuScene", 7, 0, false},
        {"home, short form", false, [](ScreensWorld& w) { w.ui->RedirectToHome(); }, "MenuScene", 7, 0, false},
        {"reward next", true, [](ScreensWorld& w) { w.result->NextButtonEvent(); }, "SampleScene", 8, 0, false},
        {"reward replay", true, [](ScreensWorld& w) { w.result->ReplayButtonEvent(); }, "SampleScene", 7, 0, true},
        {"reward menu", true, [](ScreensWorld& w) { w.result->OnNextClicked(); }, "MenuScene", 7, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        w.h.Step();
        if (c.fromRewardScreen) {
            w.ui->ShowLevelComplete();
            w.h.Step();
        } else {
            w.ui->LevelFail();
        }
        // Forced to 0 so that the check for 1 holds only if the button itself restores the time
        // scale.
        Time::timeScale = 0.0f;
        c.press(w);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_TRUE(w.loading->activeSelf());
        if (c.scene == std::string("MenuScene")) {
            EXPECT_FALSE(w.stars->activeSelf());
        }
        EXPECT_EQ(PrefsManager::GetCurrentLevel(), c.levelAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefsManager::comingFromLevelCompletion), c.comingFlag);
        EXPECT_EQ(LevelCompleteScript::oneTimeInstantiate, c.replayFlag);
        EXPECT_TRUE(w.loads.empty());  // the loader takes a few frames
        w.h.Step(5);
        // Comparing the whole list also catches a scene that is loaded twice.
        EXPECT_EQ(w.loads, std::vector<std::string>{c.scene});
        EXPECT_EQ(UIManagerObject::instance, nullptr);  // the level is gone
    }
}

TEST(InLevelScreens, ALoadingPanelWithoutALoaderStillLeaves) {
    ScreensWorld w;
    w.h.Step();
    // The loader sits on the panel's first child. The frame that follows lets the removal take
    // effect before the button is pressed.
    Destroy(w.loading->transform->GetChild(0)->gameObject);
    w.h.Step();
    w.ui->RedirectHome();
    EXPECT_TRUE(Log::Contains("no scene loader under the loading panel"));
    // One frame is enough here: without a loader the scene is asked for directly.
    w.h.Step();
    EXPECT_EQ(w.loads, std::vector<std::string>{"MenuScene"});
}

// Level 7 in mode "free" (the stored default): the exact lines of a start, a completion, a failure.
TEST(InLevelScreens, LevelProgressionAnalyticsLines) {
    ScreensWorld w(7, "");
    // The four lines one status produces, in the order they are sent. In the revenue line the
    // value is itself JSON inside a string, so its backslashes belong to the expected text.
    auto lines = [](const char* s) {
        const std::string t = "\"time\":1700000000.5}";
        const std::string S = s;
        return std::vector<std::string>{
            R"({"service":"progression","name":"progression","params":{"status":")" + S +
                R"(","progression":"Mode free Level 7"},)" + t,
            R"({"service":"revenue","name":"GameData","params":{"value":"{\"Mode_free\":{\"Level_7\":\")" + S +
                R"(\"}}"},)" + t,
            R"({"service":"custom","name":"Mode_free","params":{"LevelStatus":")" + S + R"(","LevelNo":"7"},)" + t,
            R"({"service":"events","name":")" + S + R"(_free_Level_7","params":{},)" + t,
        };
    };
    w.h.Step();
    EXPECT_EQ(w.AnalyticsLines(), lines("Start"));
    EXPECT_TRUE(Log::Contains("True Start_free_Level_7"));

    w.ui->ShowLevelComplete();
    // The lines pile up over the whole run: 0 to 3 are the start, 4 to 7 the completion, 8 to 11
    // the failure. Each check therefore skips those already compared.
    auto all = w.AnalyticsLines();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 4, all.end()), lines("Complete"));

    // Called directly, this reports a failure even after a completion; the refusal seen in the
    // earlier test applies to the delayed requests.
    w.ui->LevelFail();
    all = w.AnalyticsLines();
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 8, all.end()), lines("Fail"));
}

// The false leaves the remote settings object out of the world. Three of the four start lines
// remain, and since the named event is sent last, looking at the last line is enough.
TEST(InLevelScreens, WithoutTheRemoteSettingsObjectTheNamedEventIsLeftOut) {
    ScreensWorld w(7, "", false);
    w.h.Step();
    auto all = w.AnalyticsLines();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].find("\"service\":\"events\""), std::string::npos);
}

struct MenuScreens {
    DogSelectionManager* selection = nullptr;
    // Given a value only when the selection is built; without it they must not be read.
    GameObject *menu, *levels, *modes;

    // The menu scene's screens: the main menu showing, the selections hidden.
    explicit MenuScreens(bool withSelection) {
        GameObject* root = GameObject::Create("menu-scene");
        if (withSelection) {
            selection = root->AddComponent<DogSelectionManager>();
            selection->menuCanvas = menu = GameObject::Create("menuCanvas", root->transform);
            selection->levelSelectionCanvas = levels = GameObject::Create("levelSelectionCanvas", root->transform);
            selection->modeselectionCanvas = modes = GameObject::Create("modeselectionCanvas", root->transform);
            levels->SetActive(false);
            modes->SetActive(false);
        }
        // Added last, when the selection it may need is already in place.
        root->AddComponent<ComingFromGameplayController>();
    }
};

// The menu acts on the flag about 0.2 s after it starts: nothing has changed at 0.15 s, and by
// 0.25 s the screens are switched. The flag is cleared in each case, so the next visit to the menu
// opens normally.
TEST(ComingFromGameplay, OpensTheMenuOnTheLevelSelectionAfterAWonLevel) {
    struct Case {
        int flag;
        bool withSelection;
        bool opensSelection;
        int warnings;
    };
    for (const Case& c : {Case{1, true, true, 0}, Case{0, true, false, 0}, Case{1, false, false, 1}}) {
        // Gives 11, 1 and 10 for the three cases, which tells them apart in a failure message.
        SCOPED_TRACE(c.flag * 10 + c.withSelection);
        Harness h;
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(PrefsManager::comingFromLevelCompletion, c.flag);
        // The objects are built as part of a scene being loaded, then started together by
        // ActivateLoaded once all of them exist.
        Engine::loading = true;
        MenuScreens menu(c.withSelection);
        Engine::loading = false;
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) root->ActivateLoaded();
        h.StepSeconds(0.15f);
        if (c.withSelection) {
            EXPECT_TRUE(menu.menu->activeSelf());
        }
        EXPECT_EQ(PlayerPrefs::GetInt(PrefsManager::comingFromLevelCompletion), c.flag);
        h.StepSeconds(0.1f);
        if (c.withSelection) {
            EXPECT_EQ(menu.menu->activeSelf(), !c.opensSelection);
            EXPECT_EQ(menu.levels->activeSelf(), c.opensSelection);
            EXPECT_EQ(menu.modes->activeSelf(), c.opensSelection);
        }
        EXPECT_EQ(PlayerPrefs::GetInt(PrefsManager::comingFromLevelCompletion), 0);
        // A missing selection is worth a warning only when the flag asks for it to be opened.
        EXPECT_EQ(Log::Count("no train selection screen"), c.warnings);
    }
}

TEST(ComingFromGameplay, MenuButtonOfTheRewardScreenLandsOnTheLevelSelection) {
    ScreensWorld w;
    std::unique_ptr<MenuScreens> menu;
    // Plays the part of the scene load: the menu's objects are built only when the button's
    // request for the menu scene arrives, so an empty pointer further down means that it never
    // did.
    w.onLoad = [&](const std::string& scene) {
        if (scene == "MenuScene") menu = std::make_unique<MenuScreens>(true);
    };
    w.h.Step();
    w.ui->ShowLevelComplete();
    w.h.Step();
    w.result->OnNextClicked();
    // The loader needs a few frames before it asks for the scene.
    w.h.Step(5);
    ASSERT_TRUE(menu);
    // Past the menu's own delay of about 0.2 s, so the flag set by the button has been acted on
    // and cleared.
    w.h.StepSeconds(0.3f);
    EXPECT_FALSE(menu->menu->activeSelf());
    EXPECT_TRUE(menu->levels->activeSelf());
    EXPECT_TRUE(menu->modes->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsManager::comingFromLevelCompletion), 0);
}
}  // namespace
