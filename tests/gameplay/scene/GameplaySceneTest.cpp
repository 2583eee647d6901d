// The shipped gameplay scene with its prefabs and levels: it loads whole, every level starts with
// the chosen train on the level's track, and the autopilot (a careful player) wins the designed
// levels the way each is meant to be played.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "common/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/objectives/ObjectiveHandler.h"
#include "gameplay/screens/LevelCompleteScript.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/CheckpointController.h"
#include "gameplay/triggers/SignalManager.h"
#include "gameplay/triggers/TimeController.h"
#include "gameplay/triggers/TriggerObject.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

using namespace scene_checks;

namespace {
constexpr int kLevels = 20;
constexpr int kTrains = 8;
const int kCars[kTrains] = {3, 1, 2, 3, 4, 5, 2, 4};

}  // namespace

TEST(GameplayScene, LoadsWholeWithEveryArrayAndClipInPlace) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    s.h.Step(2);
    EXPECT_EQ(CapturedErrors(), "");
    LevelManger* lm = LevelManger::instance;
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(lm->Levels.size(), static_cast<size_t>(kLevels));
    EXPECT_EQ(lm->playerposition.size(), static_cast<size_t>(kLevels));
    EXPECT_EQ(lm->reward.size(), static_cast<size_t>(kLevels));
    ASSERT_EQ(lm->Players.size(), static_cast<size_t>(kTrains));
    // Only the level played is built; each other one is built, and its track found, as it is activated.
    for (int i = 0; i < kLevels; ++i) {
        ASSERT_TRUE(lm->Levels[i]) << "level " << i + 1;
        EXPECT_EQ(static_cast<bool>(lm->playerposition[i]), i == 0) << "level " << i + 1;
        EXPECT_GT(lm->reward[i], 0);
    }
    ASSERT_TRUE(lm->cointoshow && lm->mainCamera);
    EXPECT_FALSE(lm->allCoins);
    lm->Levels[19]->SetActive(true);
    ASSERT_TRUE(lm->playerposition[19] && lm->allCoins);
    EXPECT_FALSE(lm->allCoins->activeSelf());
    EXPECT_EQ(lm->playerposition[19]->gameObject->transform->parent()->parent(), lm->Levels[19]->transform);
    lm->Levels[19]->SetActive(false);

    auto* timer = FindObjectOfType<TimeController>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->timeToCompleteLevels.size(), static_cast<size_t>(kLevels));
    EXPECT_GT(timer->timeForFreeCoin, 0);
    ASSERT_NE(ObjectiveHandler::instance, nullptr);
    EXPECT_EQ(ObjectiveHandler::instance->AllObjectives.size(), static_cast<size_t>(kLevels));

    SoundManager* sound = SoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject->tag(), "SoundManager");
    ASSERT_TRUE(sound->resource && sound->resources2);
    EXPECT_EQ(sound->resource.get(), sound->transform->GetChild(0)->gameObject);
    for (AudioClip* clip :
         {sound->menuSound, sound->BgSound, sound->LevelComplete, sound->levelFail, sound->click, sound->TrainSelection,
          sound->TrainHorn, sound->trainBreake, sound->trainCrush, sound->checkpointSound, sound->idleSound,
          sound->TrainSlow, sound->TrainFast, sound->one, sound->two, sound->three, sound->go})
        EXPECT_NE(clip, nullptr);

    // Each train: cars with a body and two bogie movers, four camera views, the look of its own.
    std::set<std::string> looks;  // the leading car's model
    for (int i = 0; i < kTrains; ++i) {
        GameObject* t = lm->Players[i].get();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->activeSelf(), i == 0);
        EXPECT_EQ(t->tag(), "Player");
        auto* tm = t->GetComponent<TrainManager>();
        ASSERT_NE(tm, nullptr);
        auto cars = t->GetComponentsInChildren<TrainCarManager>(true);
        EXPECT_EQ(cars.size(), static_cast<size_t>(kCars[i])) << "train " << i;
        for (auto* car : cars) EXPECT_TRUE(car->Waggon && car->FrontAxis && car->BackAxis);
        auto* trigger = t->GetComponent<TriggerObject>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_GE(trigger->allCameras.size(), 4u);
        EXPECT_TRUE(trigger->topCamera && trigger->cameraOrbit && trigger->fade && trigger->levelCompleteSticker &&
                    trigger->gameplayCanvas);
        auto* body = t->transform->Find("car0/body");
        ASSERT_NE(body, nullptr);
        auto* look = body->gameObject->GetComponent<MeshRenderer>();
        ASSERT_NE(look, nullptr);
        looks.insert(look->model);
    }
    EXPECT_EQ(looks.size(), static_cast<size_t>(kTrains));
}

TEST(GameplayScene, EveryLevelPutsTheChosenTrainOnItsTrack) {
    for (int level = 1; level <= kLevels; ++level) {
        int train = (level - 1) % kTrains;
        GameplayScene s;
        ASSERT_TRUE(s.Load(level, train)) << s.error;
        s.h.Step(3);
        LevelManger* lm = LevelManger::instance;
        ASSERT_NE(lm, nullptr);
        EXPECT_EQ(lm->currentLevel, level - 1);
        for (int i = 0; i < kLevels; ++i) EXPECT_EQ(lm->Levels[i]->activeSelf(), i == level - 1) << level << " " << i;
        for (int i = 0; i < kTrains; ++i) EXPECT_EQ(lm->Players[i]->activeSelf(), i == train) << level << " " << i;
        TrainManager* tm = GameplayScene::Train();
        ASSERT_NE(tm, nullptr);
        EXPECT_EQ(lm->selectPlayer.get(), lm->Players[train].get());
        SplineTrack* track = lm->playerposition[level - 1].get();
        EXPECT_EQ(tm->Spline.get(), track);
        ASSERT_TRUE(track->IsInitialized());
        for (auto& car : tm->Cars)
            for (SplineMover* m : {car->Waggon.get(), car->FrontAxis.get(), car->BackAxis.get()}) {
                EXPECT_EQ(m->track.get(), track) << "level " << level;
                EXPECT_GT(m->distance(), 0.0f);
            }
        // The leading car's body at Position - CarSize / 2, on the curve.
        EXPECT_NEAR(tm->Cars[0]->Position(), tm->Position - tm->CarSize / 2, 1e-3f);
        Vector3 on = track->PositionAtDistance(tm->Cars[0]->Position());
        EXPECT_LT((tm->Cars[0]->transform->position() - on).magnitude(), 0.05f);
        EXPECT_EQ(CapturedErrors(), "") << "level " << level;
    }
}

TEST(GameplayScene, StoredValuesOutsideTheArraysPlayTheFirstLevelAndTrain) {
    struct Case {
        int level, train, expectLevel, expectTrain;
    } cases[] = {{0, 0, 0, 0}, {-3, 2, 0, 2}, {22, 1, 0, 1}, {99, 0, 0, 0}, {5, 9, 4, 0}, {3, -1, 2, 0}};
    for (const Case& c : cases) {
        GameplayScene s;
        ASSERT_TRUE(s.Load(c.level, c.train)) << s.error;
        s.h.Step(3);
        LevelManger* lm = LevelManger::instance;
        ASSERT_NE(lm, nullptr);
        EXPECT_TRUE(lm->Levels[c.expectLevel]->activeSelf()) << c.level;
        EXPECT_EQ(lm->selectPlayer.get(), lm->Players[c.expectTrain].get()) << c.train;
        TrainManager* tm = GameplayScene::Train();
        ASSERT_NE(tm, nullptr);
        EXPECT_EQ(tm->Spline.get(), lm->playerposition[c.expectLevel].get());
    }
}

// A level's file is read only when the level is played: a broken one is reported then, and the
// first level is played in its place.
TEST(GameplayScene, ABrokenLevelFilePlaysTheFirstLevelWithAnErrorLine) {
    GameplayScene s;
    SceneLoader::SetFileText("levels/05.json", "{\"tracks\": [");
    Log::StartCapture();
    ASSERT_TRUE(s.Load(5)) << s.error;
    s.h.Step(3);
    Log::StopCapture();
    SceneLoader::ClearFileTexts();
    LevelManger* lm = LevelManger::instance;
    ASSERT_NE(lm, nullptr);
    EXPECT_NE(CapturedErrors().find("\"Level5\" stays empty: "), std::string::npos) << CapturedErrors();
    EXPECT_FALSE(lm->Levels[4]->activeSelf());
    EXPECT_TRUE(lm->Levels[0]->activeSelf());
    EXPECT_EQ(lm->currentLevel, 0);
    EXPECT_EQ(GameplayScene::Train()->Spline.get(), lm->playerposition[0].get());
}

TEST(GameplayScene, AutopilotStopsAtTheStationOfLevelOne) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    s.h.Step();  // the first frame: the level controller activates, and so builds, its level
    GameObject* arrival = Find("Level1/zones/station/Arrival");
    ASSERT_NE(arrival, nullptr);
    bool stickerShown = false, ready = false;
    int frames = s.Drive(6000, [&] {
        if (auto* t = TriggerObject::Instance.get(); t && Up(t->levelCompleteSticker)) stickerShown = true;
        // Creeping in, the guidance says the train is slow enough to stop.
        if (GameObject* stop = Find("GameplayCanvas/GuideStop"); Up(stop))
            ready = ready || stop->GetComponent<Text>()->text == "BELOW 5: READY TO STOP";
        return LevelWon() || LevelLost();
    });
    ASSERT_TRUE(LevelWon()) << "after " << frames << " frames";
    EXPECT_TRUE(stickerShown);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(arrival->activeSelf());
    EXPECT_FALSE(TriggerObject::Instance->IsOnce);
    EXPECT_LT(GameplayScene::Train()->Speed, 5.0f);
    EXPECT_FALSE(Find("GameplayCanvas")->activeSelf());
    // Three coins on the way and the level's reward.
    EXPECT_EQ(LevelManger::instance->coincounter, 30);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 30 + LevelManger::instance->reward[0]);
}

TEST(GameplayScene, NextOnTheRewardScreenLoadsTheFollowingLevel) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    GameObject* buttons = Find("Screens/LevelComplete/Buttons");
    ASSERT_NE(buttons, nullptr);
    s.Drive(9000, [&] { return buttons->activeSelf() || LevelLost(); });
    ASSERT_TRUE(buttons->activeSelf());
    // By handle: the new scene's controller may take the old one's memory.
    ObjectId before = LevelManger::instance->id();
    auto replaced = [&] { return LevelManger::instance && !(LevelManger::instance->id() == before); };
    Find("Screens/LevelComplete")->GetComponent<LevelCompleteScript>()->NextButtonEvent();
    for (int i = 0; i < 600 && !replaced(); ++i) s.h.Step();
    s.h.Step(3);
    ASSERT_TRUE(replaced());
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 2);
    EXPECT_EQ(LevelManger::instance->currentLevel, 1);
    EXPECT_EQ(GameplayScene::Train()->Spline.get(), LevelManger::instance->playerposition[1].get());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(FindObjectsOfType<SoundManager>().size(), 1u);  // the first scene's player stays
    EXPECT_EQ(CapturedErrors(), "");
}

TEST(GameplayScene, LevelTwoTakesTheLoopRoundTheBrokenStretchAndRejoins) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(2)) << s.error;
    s.h.Step();  // the first frame: the level controller activates, and so builds, its level
    auto* loop = Find("Level2/tracks/loop")->GetComponent<SplineTrack>();
    auto* main = Find("Level2/tracks/main")->GetComponent<SplineTrack>();
    auto* junction = Find("Level2/tracks/main/CP8")->GetComponent<MDJunctionControl>();
    ASSERT_TRUE(loop && main && junction);
    EXPECT_FALSE(junction->UseJunction);
    bool onLoop = false, backOnMain = false, prompted = false;
    s.Drive(12000, [&] {
        TrainManager* t = GameplayScene::Train();
        SplineTrack* now = t->Cars.back()->BackAxis->track.get();
        if (now == loop) onLoop = true;
        if (onLoop && now == main) backOnMain = true;
        if (GameHandler::Instance && Up(GameHandler::Instance->hand2)) prompted = true;
        return LevelWon() || LevelLost();
    });
    EXPECT_TRUE(prompted);
    EXPECT_TRUE(junction->UseJunction);
    EXPECT_TRUE(onLoop);
    EXPECT_TRUE(backOnMain);
    EXPECT_TRUE(LevelWon());
    EXPECT_NE(Find("Level2/zones/brokenTrack"), nullptr);  // never reached
}

// A slow driver who answers the arrow prompt correctly keeps the choice until the junction zone
// applies it: the choice lapses 4 s after the press, so the prompt stands just before the zone.
TEST(GameplayScene, ASlowDriverWhoAnswersTheArrowPromptTakesTheBranch) {
    struct Case {
        int level;
        float speed;
    };
    for (const Case& c : {Case{2, 1.0f}, Case{2, 6.0f}, Case{4, 1.0f}, Case{4, 6.0f}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.speed);
        GameplayScene s;
        ASSERT_TRUE(s.Load(c.level)) << s.error;
        s.h.Step();  // the first frame: the level controller activates, and so builds, its level
        std::string level = "Level" + std::to_string(c.level);
        GameObject* prompt = Find(level + "/zones/TPoint1");
        auto* loop = Find(level + "/tracks/loop")->GetComponent<SplineTrack>();
        ASSERT_TRUE(prompt && loop);
        Vector3 promptAt = prompt->transform->position();
        bool slow = false, onLoop = false;
        for (int i = 0; i < 40000 && !onLoop && !LevelLost(); ++i) {
            GameHandler* cab = GameHandler::Instance;
            TrainManager* t = GameplayScene::Train();
            if (cab && t && cab->sliderSpeed) {
                if (!slow && cab->sliderSpeed->value() == 0) cab->sliderSpeed->SetValue(24);
                // Slowed at once well before the prompt: the driver who crawls up to it.
                if (!slow && (t->Cars[0]->FrontAxis->transform->position() - promptAt).magnitude() < 30) {
                    cab->sliderSpeed->SetValue(c.speed);
                    t->Speed = c.speed;
                    slow = true;
                }
                if (Up(cab->hand2)) cab->OnLeftArrowPressed();
                if (Up(cab->hand6)) cab->OnRightArrowPressed();
                if (Up(cab->hand3)) cab->breakeDown(), cab->breakeUp();
                onLoop = t->Cars[0]->FrontAxis->track.get() == loop;
            }
            GameplayScene::CloseStatement();
            Engine::Step(s.h.frameTime);
        }
        EXPECT_TRUE(slow);
        EXPECT_TRUE(onLoop) << (LevelLost() ? UIManagerObject::instance->LevelfailSetment->text : "not on the loop");
    }
}

TEST(GameplayScene, LevelThreeRunsItsSignalBarrierCheckpointsAndHurdle) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(3)) << s.error;
    s.h.Step();  // the first frame: the level controller activates, and so builds, its level
    auto* signal = Find("Level3/zones/signalApproach")->GetComponent<SignalManager>();
    GameObject* second = Find("Level3/zones/signal/SecondTrain");
    GameObject* arm = Find("Level3/zones/crossing/arm");
    ASSERT_TRUE(signal && second && arm);
    auto* checkpoints = Find("Level3/Checkpoints")->GetComponent<CheckpointController>();
    ASSERT_NE(checkpoints, nullptr);
    int taken = 0;
    uint32_t listener = CheckpointController::onCheckpointTaken.AddListener([&] { ++taken; });
    bool red = false, secondMoved = false, barrierDown = false, chain = false;
    float secondStart = 0;
    s.Drive(15000, [&] {
        if (signal->isRed) red = true;
        if (second->activeSelf()) {
            auto* tm = second->GetComponent<TrainManager>();
            float d = tm->Cars[0]->Position();
            if (secondStart == 0) secondStart = d;
            if (d > secondStart + 50) secondMoved = true;
        }
        if (std::abs(arm->transform->localEulerAngles().z) < 1.0f) barrierDown = true;
        if (GameHandler::Instance && Up(GameHandler::Instance->hand5)) chain = true;
        return LevelWon() || LevelLost();
    });
    CheckpointController::onCheckpointTaken.RemoveListener(listener);
    EXPECT_TRUE(red);
    EXPECT_TRUE(secondMoved);
    EXPECT_FALSE(second->activeSelf());  // removed when the light turned green
    EXPECT_TRUE(barrierDown);
    EXPECT_TRUE(chain);  // brake, then camera, then horn
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(LevelManger::instance->coincounter, 50);
    EXPECT_TRUE(LevelWon());
}

TEST(GameplayScene, DrivingFlatOutEndsAtTheHurdleOrPastTheStation) {
    // A driver who never brakes, tapping the brake only to close a prompt.
    auto flatOut = [](GameplayScene& s, int maxFrames) {
        bool set = false;
        for (int i = 0; i < maxFrames && !LevelWon() && !LevelLost(); ++i) {
            if (GameHandler* cab = GameHandler::Instance) {
                if (!set && cab->sliderSpeed) cab->sliderSpeed->SetValue(30), set = true;
                if (Up(cab->hand3) || Up(cab->hand3New)) cab->breakeDown(), cab->breakeUp();
            }
            GameplayScene::CloseStatement();
            Engine::Step(s.h.frameTime);
        }
    };
    {
        GameplayScene s;  // level 6 has a hurdle before its station
        ASSERT_TRUE(s.Load(6)) << s.error;
        int rumbles = 0;
        Handheld::vibrate = [&] { ++rumbles; };
        flatOut(s, 8000);
        Handheld::vibrate = nullptr;
        ASSERT_TRUE(LevelLost());
        EXPECT_EQ(UIManagerObject::instance->LevelfailSetment->text, "Use Brakes to stop the train on Station");
        EXPECT_EQ(rumbles, 1);  // the crash is felt on a gamepad
    }
    {
        GameplayScene s;  // level 1: slowed to 5 at the station, rolls on out of it unbraked
        ASSERT_TRUE(s.Load(1)) << s.error;
        flatOut(s, 600);
        EXPECT_NE(Find("GameplayCanvas/GuideAhead")->GetComponent<Text>()->text.find("STATION "), std::string::npos);
        flatOut(s, 12000);
        ASSERT_TRUE(LevelLost());
        EXPECT_EQ(UIManagerObject::instance->LevelfailSetment->text,
                  "Overshot the station! \n Brake at the BRAKE board");
        EXPECT_FALSE(Find("Level1/zones/station/Arrival")->activeSelf());
        EXPECT_FALSE(TriggerObject::Instance->IsOnce);
    }
}

TEST(GameplayScene, LevelTwoEndsAtTheBrokenTrackForADriverWhoStaysOnTheMainLine) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(2)) << s.error;
    bool set = false;
    for (int i = 0; i < 12000 && !LevelWon() && !LevelLost(); ++i) {
        if (GameHandler* cab = GameHandler::Instance) {
            if (!set && cab->sliderSpeed) cab->sliderSpeed->SetValue(24), set = true;
            if (Up(cab->hand2)) cab->OnRightArrowPressed();  // the loop is on the left
        }
        GameplayScene::CloseStatement();
        Engine::Step(s.h.frameTime);
    }
    ASSERT_TRUE(LevelLost());
    EXPECT_EQ(UIManagerObject::instance->LevelfailSetment->text, "Crashed! \n Drive Carefully!");
    EXPECT_FALSE(Find("Level2/tracks/main/CP8")->GetComponent<MDJunctionControl>()->UseJunction);
}

TEST(GameplayScene, CoinModeShowsTheCoinLevelsCoins) {
    GameplayScene s;
    PrefsManager::SetCoinMode(1);
    ASSERT_TRUE(s.Load(7, 0, "Free")) << s.error;
    s.h.Step(2);
    LevelManger* lm = LevelManger::instance;
    EXPECT_TRUE(lm->Levels[19]->activeSelf());
    EXPECT_TRUE(lm->allCoins->activeInHierarchy());
    EXPECT_TRUE(lm->cointoshow->activeSelf());
    EXPECT_EQ(GameplayScene::Train()->Spline.get(), lm->playerposition[19].get());
    s.Drive(3000, [] { return LevelManger::instance->coincounter >= 50; });
    EXPECT_GE(lm->coincounter, 50);
}

// The autopilot, a careful player, wins every level, and the coin run ends won once every coin is
// taken (its only objective).
TEST(GameplayScene, TheAutopilotWinsEveryLevelAndTheCoinRun) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        GameplayScene s;
        ASSERT_TRUE(s.Load(level)) << s.error;
        int frames = s.Drive(20000, [] { return LevelWon() || LevelLost(); });
        EXPECT_TRUE(LevelWon()) << "after " << frames << " frames: "
                                << (LevelLost() ? UIManagerObject::instance->LevelfailSetment->text : "no ending");
        // Through the gate (or level 3's checkpoints) onto the last objective, the station stop. Level
        // 20 shares the coin run's objective, whose coins only the coin mode shows.
        if (level < kLevels) {
            EXPECT_EQ(ObjectiveHandler::instance->Progress, 1);
        }
    }
    GameplayScene s;
    PrefsManager::SetCoinMode(1);
    ASSERT_TRUE(s.Load(20, 0, "Free")) << s.error;
    int frames = s.Drive(20000, [] { return LevelWon() || Up(UIManagerObject::instance->timeupsDialog); });
    ASSERT_TRUE(LevelWon()) << "after " << frames << " frames, coins " << LevelManger::instance->coincounter;
    EXPECT_EQ(LevelManger::instance->coincounter, 240);
    EXPECT_TRUE(Log::Contains("Objectives done: level complete"));
}

// What the line shows a driver before the places that need the brake: a warning board 60 to 80
// units before each hurdle (along the line: never farther than that in a straight line, and not
// much nearer on the curves), and at every station a stop marker at the stop zone's near edge,
// where the front car is when the stop counts.
TEST(GameplayScene, HurdlesHaveWarningBoardsAndStationsAStopMarker) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    LevelManger* lm = LevelManger::instance;
    int hurdles = 0;
    for (int i = 0; i < kLevels; ++i) {
        std::vector<Transform*> all;
        std::function<void(Transform*)> walk = [&](Transform* t) {
            all.push_back(t);
            for (Transform* c : t->children()) walk(c);
        };
        // Each level is built as it is first activated.
        lm->Levels[i]->SetActive(true);
        walk(lm->Levels[i]->transform);
        for (Transform* t : all) {
            const std::string& name = t->gameObject->name;
            if (t->gameObject->tag() == "Hardel" && name.starts_with("hurdle")) {
                ++hurdles;
                Transform* board = nullptr;
                for (Transform* o : all)
                    if (o->gameObject->name == "hurdleWarning" + name.substr(6)) board = o;
                ASSERT_NE(board, nullptr) << "level " << i + 1 << " " << name;
                float apart = (board->position() - t->position()).magnitude();
                EXPECT_GT(apart, 50.0f) << "level " << i + 1 << " " << name;
                EXPECT_LE(apart, 80.5f) << "level " << i + 1 << " " << name;
            }
            if (name == "StopZone") {
                Transform* marker = t->parent() ? t->parent()->Find("StopMarker") : nullptr;
                ASSERT_NE(marker, nullptr) << "level " << i + 1;
                Vector3 d = marker->position() - t->position();
                EXPECT_NEAR(d.magnitude(), 3.0f, 0.1f) << "level " << i + 1;
                EXPECT_LT(Vector3::Dot(d, t->forward()), 0.0f) << "level " << i + 1 << ": before the zone";
            }
        }
        if (i != 0) lm->Levels[i]->SetActive(false);
    }
    EXPECT_GE(hurdles, 3);
}
