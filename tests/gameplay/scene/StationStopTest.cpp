// The station stop a newcomer meets: a driver at the level's limit who brakes when told to (level
// 1's brake prompt, the guide's call at the brake board) and holds the brake stops by the platform
// and wins, at 60 and at 30 frames a second; one who is slowed to 5 at the station and rolls on
// unbraked is told at once that he overshot it.
#include <gtest/gtest.h>

#include <string>

#include "common/Tags.h"
#include "engine/spline/SplineMover.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/screens/DriveGuide.h"
#include "gameplay/triggers/TriggerObject.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

using namespace scene_checks;

namespace {
constexpr float kAtTheLimit = 25.0f;  // the train speed the read-out shows as the limit
constexpr float kTakeOver = 130.0f;   // station distance where the test's driver takes the cab

enum class Driver { BrakesAtThePrompt, NeverBrakes };

// The autopilot drives the level up to near the station; then the driver holds the limit until
// the brake prompt shows and does what he is.
void DriveIn(GameplayScene& s, Driver driver, std::string& prompt, float& promptAt, int& limit) {
    Autopilot pilot;
    bool taken = false, braking = false;
    for (int i = 0; i < 60000 && !LevelWon() && !LevelLost(); ++i) {
        GameHandler* cab = GameHandler::Instance;
        TrainManager* train = GameplayScene::Train();
        float station = train ? DriveGuide::Ahead(train, Tags::Finish) : -1;
        if (!taken && station >= 0 && station < kTakeOver && Time::timeScale > 0) {
            taken = true;
            cab->breakeUp();
            cab->sliderSpeed->SetValue(kAtTheLimit);
            train->Speed = kAtTheLimit;
        }
        if (!taken) {
            pilot.Drive();
        } else if (!braking) {
            GameObject* guide = Find("GameplayCanvas/GuideStop");
            bool told = Up(cab->hand3New) || Up(guide);
            if (told && prompt.empty()) {
                prompt = Up(cab->hand3New) ? "hand3New" : guide->GetComponent<Text>()->text;
                limit = LevelManger::instance->SpeedLimit;
                promptAt = station;
            }
            if (told && driver == Driver::BrakesAtThePrompt) cab->breakeDown(), braking = true;
            // The unbraked driver closes level 1's prompt with a tap, as a player who ignores it.
            if (Up(cab->hand3New) && driver == Driver::NeverBrakes) cab->breakeDown(), cab->breakeUp();
        }
        Engine::Step(s.h.frameTime);
    }
}
}  // namespace

TEST(StationStop, LevelsOneToFourAreWonByBrakingAtThePromptFromTheLimit) {
    struct Case {
        int level;
        float fps;
    };
    // At 30 frames the brake takes longer (0.2 a frame): the train reaches the zone above 5, is
    // slowed to 5 and brakes to rest inside it. (The autopilot that drives up to the station is
    // tuned to 60 frames for level 3's hurdle, so the slower rows are levels 1 and 2.)
    for (Case c : {Case{1, 60}, Case{2, 60}, Case{3, 60}, Case{4, 60}, Case{1, 30}, Case{2, 30}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.fps << " fps");
        const std::string level = "Level" + std::to_string(c.level);
        GameplayScene s;
        s.h.frameTime = 1.0f / c.fps;
        ASSERT_TRUE(s.Load(c.level)) << s.error;
        std::string prompt;
        float promptAt = -1;
        int limit = 0;
        DriveIn(s, Driver::BrakesAtThePrompt, prompt, promptAt, limit);
        ASSERT_TRUE(LevelWon()) << (LevelLost() ? UIManagerObject::instance->LevelfailSetment->text : "no ending");
        // The guide speaks the read-out's number: at the limit, the limit.
        EXPECT_EQ(prompt, c.level == 1 ? "hand3New" : "BRAKE! BELOW 5 TO STOP (NOW " + std::to_string(limit) + ")");
        EXPECT_GT(promptAt, 40.0f);  // in time, not a second before the platform
        EXPECT_TRUE(Find(level + "/zones/station/Arrival")->activeSelf());
        EXPECT_LT(GameplayScene::Train()->Speed, 5.0f);
        // The braking marker stands on the line where the prompt came.
        GameObject* board = Find(level + "/zones/brakeBoard");
        ASSERT_NE(board, nullptr);
        EXPECT_NEAR((board->transform->position() - Find(level + "/zones/station")->transform->position()).magnitude(),
                    promptAt, 3.0f);
    }
}

TEST(StationStop, ATrainSlowedAtTheStationThatRollsOutIsToldAtOnce) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    std::string prompt;
    float promptAt = -1;
    int limit = 0;
    DriveIn(s, Driver::NeverBrakes, prompt, promptAt, limit);
    ASSERT_TRUE(LevelLost());
    EXPECT_EQ(UIManagerObject::instance->LevelfailSetment->text, "Overshot the station! \n Brake at the BRAKE board");
    // At once: the train is still by the station, not out of time far beyond it.
    Vector3 front = GameplayScene::Train()->Cars[0]->FrontAxis->transform->position();
    EXPECT_LT((front - Find("Level1/zones/station/StopZone")->transform->position()).magnitude(), 40.0f);
    EXPECT_TRUE(Up(Find("Screens/LevelFail/Replay")));
    // No later ending: the clock runs out on a level that has ended already.
    Time::timeScale = 1.0f;
    s.h.StepSeconds(200.0f);
    EXPECT_FALSE(LevelWon());
    EXPECT_FALSE(Find("Level1/zones/station/Arrival")->activeSelf());
}
