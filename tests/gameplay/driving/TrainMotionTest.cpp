/*
 * Drives a train along a spline track and checks where its cars sit, how its speed follows the
 * throttle and brake, and which track it takes at a junction. Each test builds a DrivingWorld,
 * sets the throttle or the train's own speed, steps frames and reads the movers' distances. Car
 * positions are read only after at least one frame, since the train lays its cars out while
 * stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "tests/gameplay/driving/DrivingFixture.h"

// With the train at 100, the first body sits 5 behind it and each following body 11 further back:
// 95, 84, 73. The axes sit 4 ahead of and 4 behind their body, hence 99 and 91.
TEST(TrainMotion, LaysCarsOutBehindThePosition) {
    DrivingWorld w(3, 100.0f);
    w.h.Step(2);
    ASSERT_EQ(w.cars.size(), 3u);
    EXPECT_NEAR(w.cars[0]->Position(), 95.0f, 1e-3);
    EXPECT_NEAR(w.cars[1]->Position(), 84.0f, 1e-3);
    EXPECT_NEAR(w.cars[2]->Position(), 73.0f, 1e-3);
    EXPECT_NEAR(w.cars[0]->FrontAxis->distance(), 99.0f, 1e-3);
    EXPECT_NEAR(w.cars[0]->BackAxis->distance(), 91.0f, 1e-3);
}

TEST(TrainMotion, SpeedCatchesUpWithoutOvershoot) {
    DrivingWorld w;
    w.throttle->SetValue(20);
    w.h.Step(1);
    // From rest, one frame covers a tenth of the throttle value per second: 20 * 0.1 / 60, about
    // 0.033.
    EXPECT_NEAR(w.train->Speed, 20.0f * 0.1f / 60.0f, 1e-4);
    float last = w.train->Speed;
    // In these 100 seconds the speed may never fall and may reach 20 but not pass it; the asserts
    // stop at the first frame that breaks this.
    for (int i = 0; i < 6000; ++i) {
        w.h.Step();
        ASSERT_LE(w.train->Speed, 20.0f);
        ASSERT_GE(w.train->Speed, last);
        last = w.train->Speed;
    }
    EXPECT_GT(w.train->Speed, 19.9f);
}

TEST(TrainMotion, BrakeEmptiesTheThrottleIn100Frames) {
    DrivingWorld w;
    w.throttle->SetValue(20);
    w.h.Step(600);
    float before = w.train->Speed;
    w.train->HandBrakeDown();
    EXPECT_FLOAT_EQ(w.train->x, 0.8f);
    // The two checks pin the length exactly: something is left after 99 frames and nothing after
    // the 100th. The speed itself need only have dropped by then, not reached zero.
    w.h.Step(99);
    EXPECT_GT(w.throttle->value(), 0.0f);
    w.h.Step(1);
    EXPECT_FLOAT_EQ(w.throttle->value(), 0.0f);
    EXPECT_FLOAT_EQ(w.train->slidervalueset, 0.0f);
    EXPECT_LT(w.train->Speed, before);
    w.train->HandBrakeUp();
    EXPECT_FLOAT_EQ(w.train->x, 0.1f);
    EXPECT_FALSE(w.train->HandBrakedown);
}

TEST(TrainMotion, ComputerTrainIgnoresTheCab) {
    DrivingWorld w;
    w.train->isAiTrain = true;
    // The throttle and the brake are both worked below, so a change from 15 would show that either
    // one still reaches the train.
    w.train->Speed = 15;
    w.throttle->SetValue(40);
    w.train->HandBrakeDown();
    w.h.Step(120);
    EXPECT_FLOAT_EQ(w.train->Speed, 15.0f);
    // Its movers run at that speed: the lead car moved 15 units per second.
    EXPECT_NEAR(w.cars[0]->Position(), 95.0f + 15.0f * 2.0f, 0.5f);
}

TEST(TrainMotion, CarsKeepTheirSpacingWhileDriving) {
    DrivingWorld w(4);
    w.throttle->SetValue(30);
    w.h.Step(1200);
    for (size_t i = 0; i + 1 < w.cars.size(); ++i)
        EXPECT_NEAR(w.cars[i]->Position() - w.cars[i + 1]->Position(), 11.0f, 0.25f);
    auto* c = w.cars[1];
    EXPECT_NEAR(c->FrontAxis->distance() - c->BackAxis->distance(), 8.0f, 0.25f);
}

TEST(TrainMotion, DriftedCarIsPutBackOneCarLengthBehind) {
    DrivingWorld w(3);
    w.h.Step(2);
    // Pulling the last car back by 3 opens the gap from 11 to 14; a single frame must close it
    // again.
    w.cars[2]->SetPosition(w.cars[2]->Position() - 3.0f);
    w.h.Step(1);
    EXPECT_NEAR(w.cars[1]->Position() - w.cars[2]->Position(), 11.0f, 1e-3);
}

// A branch joined to the main track's second point: the junction decides which track the cars take.
struct JunctionCase {
    bool useJunction;
    bool onBranch;
};
// Runs the same drive once per setting: with the junction off the cars stay on the main track,
// with it on they leave by the branch.
class TrainJunction : public ::testing::TestWithParam<JunctionCase> {};

TEST_P(TrainJunction, EveryMoverFollowsTheJunctionSetting) {
    DrivingWorld w(2, 60.0f);
    SplineTrack* branch = DrivingWorld::MakeTrack("branch", {{0, 0, 500}, {100, 0, 800}, {200, 0, 1100}});
    w.h.Step(1);
    SplineControlPoint* mainPoint = w.track->GetControlPoint(1);
    SplineControlPoint* branchPoint = branch->GetControlPoint(0);
    SplineConnection::Connect(mainPoint, branchPoint);
    // The setting sits on the main track's point, the one the cars arrive at, not on the branch's
    // first point.
    mainPoint->gameObject->AddComponent<MDJunctionControl>()->UseJunction = GetParam().useJunction;
    w.train->isAiTrain = true;
    w.train->Speed = 60.0f;
    // The rearmost mover is the second car's back axis, which starts at 40 and ends near 760, so
    // no mover is still short of the junction.
    w.h.StepSeconds(12.0f);  // 720 units: every car is past the junction at 500
    for (TrainCarManager* car : w.cars)
        for (SplineMover* m : {car->Waggon.get(), car->FrontAxis.get(), car->BackAxis.get()})
            EXPECT_EQ(m->track.get(), GetParam().onBranch ? branch : w.track);
}

INSTANTIATE_TEST_SUITE_P(Setting, TrainJunction,
                         ::testing::Values(JunctionCase{false, false}, JunctionCase{true, true}));
