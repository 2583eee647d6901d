// Every way the designed levels can be lost is within a driver's reach: each closed line behind a
// junction, each hurdle, each tight clock. The autopilot drives up to the place and a careless
// driver takes over: the wrong arrow at the junction, no brake before the hurdle; for the clock, a
// driver who keeps to half the careful pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Tags.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/triggers/TrackChanger.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

using namespace scene_checks;

namespace {
const std::string kCrashed = "Crashed! \n Drive Carefully!";
const std::string kHurdle = "Use Brakes to stop the train on Station";

std::string FailText() { return UIManagerObject::instance->LevelfailSetment->text; }

Vector3 Front() { return GameplayScene::Train()->Cars[0]->FrontAxis->transform->position(); }

// The autopilot drives until `place` (a zone of the level) is within `near` of the train's front,
// then the careless driver: throttle 20, no brake, and at a junction zone the arrow that is not
// the safe one. Returns the fail text, or what went wrong.
std::string CarelessFrom(GameplayScene& s, GameObject* zone, float near) {
    if (!zone) return "no such zone";
    int wrong = 0;
    Vector3 at = zone->transform->position();
    Autopilot pilot;
    bool careless = false;
    for (int i = 0; i < 30000 && !LevelWon() && !LevelLost(); ++i) {
        GameHandler* cab = GameHandler::Instance;
        if (!careless) {
            pilot.Drive();
            if (GameplayScene::Train() && (Front() - at).magnitude() < near) {
                careless = true;
                // Decided now: the level's fail zones are live only once it is shown.
                if (auto* changer = zone->GetComponent<TrackChanger>()) wrong = -Autopilot::SafeArrow(*changer);
                cab->breakeUp();
                cab->sliderSpeed->SetValue(20);
            }
        }
        if (careless) {
            bool lit = wrong > 0 ? cab->isRightHighlighted : cab->isLeftHighlighted;
            if (wrong && (!lit || Up(cab->hand2) || Up(cab->hand6)))
                wrong > 0 ? cab->OnRightArrowPressed() : cab->OnLeftArrowPressed();
            if (Up(cab->hand3) || Up(cab->hand3New)) cab->breakeDown(), cab->breakeUp();
            GameplayScene::CloseStatement();
        }
        Engine::Step(s.h.frameTime);
    }
    if (!careless) return "never came near " + zone->name;
    return LevelLost() ? FailText() : "not lost";
}
}  // namespace

TEST(LevelWaysToLose, TheWrongArrowAtEachJunctionEndsOnTheClosedLine) {
    struct Case {
        int level;
        const char* junction;  // its ChangeTrack zone
    };
    for (const Case& c :
         {Case{4, "changeTrack"}, Case{7, "changeTrack1"}, Case{10, "changeTrack1"}, Case{10, "changeTrack2"},
          Case{12, "changeTrack1"}, Case{15, "changeTrack1"}, Case{15, "changeTrack2"}, Case{15, "changeTrack3"},
          Case{16, "changeTrack1"}, Case{19, "changeTrack1"}, Case{19, "changeTrack2"}, Case{19, "changeTrack3"}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.junction);
        GameplayScene s;
        ASSERT_TRUE(s.Load(c.level)) << s.error;
        s.h.Step(2);  // the level is built as the controller shows it
        EXPECT_EQ(CarelessFrom(s, Find("Level" + std::to_string(c.level) + "/zones/" + c.junction), 90), kCrashed);
    }
}

// Level 12's points are set for the closed loop from the start: a driver who presses nothing
// takes it; one who answers the right-arrow prompt keeps to the main line, however slowly he
// crawls up to it (the choice lapses 4 s after the press).
TEST(LevelWaysToLose, PointsSetAgainstTheDriverTakeTheClosedLoopUnlessChanged) {
    struct Case {
        bool answer;
        float speed;
    };
    for (const Case& c : {Case{false, 20.0f}, Case{true, 1.0f}, Case{true, 6.0f}}) {
        SCOPED_TRACE(testing::Message() << (c.answer ? "right arrow at " : "no arrow at ") << c.speed);
        GameplayScene s;
        ASSERT_TRUE(s.Load(12)) << s.error;
        s.h.Step(2);  // the level is built as the controller shows it
        auto* loop = Find("Level12/tracks/loop1")->GetComponent<SplineTrack>();
        auto* main = Find("Level12/tracks/main")->GetComponent<SplineTrack>();
        Vector3 promptAt = Find("Level12/zones/TPointRight1")->transform->position();
        float pastPoints = main->ControlPointDistance(4) + 15;
        bool slow = false, onLoop = false, pastOnMain = false;
        for (int i = 0; i < 40000 && !LevelLost() && !pastOnMain; ++i) {
            GameHandler* cab = GameHandler::Instance;
            TrainManager* t = GameplayScene::Train();
            if (cab && t && cab->sliderSpeed) {
                if (!slow && cab->sliderSpeed->value() == 0) cab->sliderSpeed->SetValue(20);
                if (!slow && (Front() - promptAt).magnitude() < 30) {
                    cab->sliderSpeed->SetValue(c.speed);
                    t->Speed = c.speed;
                    slow = true;
                }
                // Without an answer the prompt is closed by the other arrow, which leaves the points.
                if (Up(cab->hand6)) c.answer ? cab->OnRightArrowPressed() : cab->OnLeftArrowPressed();
                SplineTrack* on = t->Cars[0]->FrontAxis->track.get();
                onLoop = onLoop || on == loop;
                pastOnMain = on == main && t->Cars[0]->Position() > pastPoints;
            }
            GameplayScene::CloseStatement();
            Engine::Step(s.h.frameTime);
        }
        EXPECT_TRUE(slow);
        EXPECT_EQ(onLoop, !c.answer);
        EXPECT_EQ(pastOnMain, c.answer);
        if (!c.answer) {
            ASSERT_TRUE(LevelLost());
            EXPECT_EQ(FailText(), kCrashed);
        }
    }
}

TEST(LevelWaysToLose, EachHurdleCrashesATrainThatDoesNotBrake) {
    struct Case {
        int level, hurdles;
    };
    for (const Case& c : {Case{9, 1}, Case{12, 1}, Case{13, 1}, Case{16, 2}, Case{18, 2}, Case{19, 2}, Case{20, 1}}) {
        for (int k = 0; k < c.hurdles; ++k) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " hurdle " << k);
            GameplayScene s;
            ASSERT_TRUE(s.Load(c.level)) << s.error;
            s.h.Step(2);  // the level is built as the controller shows it
            std::vector<GameObject*> hurdles = GameObject::FindGameObjectsWithTag(Tags::Hardel);
            ASSERT_EQ(hurdles.size(), static_cast<size_t>(c.hurdles));
            std::sort(hurdles.begin(), hurdles.end(),
                      [](GameObject* a, GameObject* b) { return a->path() < b->path(); });
            // The chase's hurdle is the thieves' roadblock and says so.
            EXPECT_EQ(CarelessFrom(s, hurdles[k], 110),
                      c.level == 13 ? "Crashed into the thieves' roadblock! \n Stop before it" : kHurdle);
        }
    }
}

TEST(LevelWaysToLose, ADriverAtHalfTheCarefulPaceRunsOutOfTimeOnTheTightClocks) {
    for (int level : {10, 11, 12, 14, 15, 16, 18, 19}) {
        SCOPED_TRACE(level);
        GameplayScene s;
        ASSERT_TRUE(s.Load(level)) << s.error;
        Autopilot pilot;
        pilot.pace = 0.5f;
        for (int i = 0; i < 40000 && !LevelWon() && !LevelLost(); ++i) {
            pilot.Drive();
            Engine::Step(s.h.frameTime);
        }
        ASSERT_TRUE(LevelLost()) << (LevelWon() ? "won" : "no ending");
        EXPECT_EQ(FailText(), "Time up!");
    }
}
