/*
 * Checks the level's countdown, its time-up ending and the separate count-up timer. The countdown
 * takes its limit when it starts, from the stored level and the mode, so the world here fills in
 * the limits before the first frame. Tests then run frames and compare the clock text, the static
 * time-over flag and the menus. The clock shows the value from before the frame's subtraction,
 * which is why the texts lag the field by one frame.
 */
#include <gtest/gtest.h>

#include "common/Tags.h"
#include "engine/core/Log.h"
#include "gameplay/triggers/CounterUp.h"
#include "tests/gameplay/CabWorld.h"

namespace {
// The cab world with the countdown's limits set before its start.
struct Countdown : CabWorld {
    Text* banner;

    // The base is told not to start, so the Step at the end is the first frame and the controller
    // sees these limits, not the base's own.
    explicit Countdown(std::vector<int> limits, int storedLevel = 1, const std::string& mode = "Challenge")
        : CabWorld(storedLevel, mode, CabOptions{.start = false}) {
        banner = timer->TimeUptext;
        timer->timeToCompleteLevels = std::move(limits);
        timer->timeForFreeCoin = 45;
        TimeController::isTimeOver = true;  // left over from an earlier level
        h.Step(1);
    }
};
}  // namespace

// Fractions are cut off, not rounded: 125.7 is 2 minutes and 5.7 seconds, shown as 02:05. The
// minutes get a leading zero even at ten, so 600 reads 010:00.
TEST(Countdown, DisplayFormat) {
    struct Case {
        float remaining;
        const char* shown;
    };
    for (const Case& c : {Case{125.7f, "02:05"}, Case{9.2f, "00:09"}, Case{600, "010:00"}, Case{59.99f, "00:59"},
                          Case{0.3f, "00:00"}}) {
        Countdown w({300});
        w.timer->timeToCompleteLevel = c.remaining;
        w.h.Step(1);
        EXPECT_EQ(w.clock->text, c.shown);
    }
}

// Stored level 2 picks the second entry, 90. After 29.9 s about 60.1 is left and the clock reads
// 01:00; 0.2 s later about 59.9 is left and it reads 00:59.
TEST(Countdown, NinetySecondLimit) {
    Countdown w({60, 90, 30}, 2);
    EXPECT_FALSE(TimeController::isTimeOver);
    EXPECT_EQ(w.clock->text, "01:30");  // one frame behind the subtraction
    w.h.StepSeconds(29.9f);
    EXPECT_EQ(w.clock->text, "01:00");
    w.h.StepSeconds(0.2f);
    EXPECT_EQ(w.clock->text, "00:59");
}

TEST(Countdown, TimeUpByModeAndRestart) {
    struct Case {
        const char* mode;
        int level;
        const char* shownAtStart;
        bool failScreen;  // otherwise the time-up dialog
    };
    // The coin mode runs on its own limit whatever the stored level's entry.
    for (const Case& c :
         {Case{"Challenge", 5, "00:20", true}, Case{"Training", 5, "00:20", true}, Case{"Free", 30, "00:45", false}}) {
        SCOPED_TRACE(c.mode);
        Countdown w({10, 10, 10, 10, 20}, c.level, c.mode);
        GameObject* expected = c.failScreen ? w.failMenu : w.timeUp;
        GameObject* other = c.failScreen ? w.timeUp : w.failMenu;
        EXPECT_EQ(w.clock->text, c.shownAtStart);
        // Stops 0.05 s short of zero, so the six frames that follow carry the count across it.
        w.h.StepSeconds(w.timer->timeToCompleteLevel - 0.05f);
        EXPECT_FALSE(TimeController::isTimeOver);
        EXPECT_FALSE(w.banner->gameObject->activeSelf());
        w.h.Step(6);
        EXPECT_TRUE(TimeController::isTimeOver);
        EXPECT_TRUE(w.banner->gameObject->activeSelf());
        EXPECT_EQ(w.banner->text, "Time's Up You Are Late ");
        float stopped = w.timer->timeToCompleteLevel;
        // The ending follows the time-up by about 2 s: it is still hidden after 1.8 s and visible
        // after 2.1 s.
        w.h.StepSeconds(1.8f);
        EXPECT_FLOAT_EQ(w.timer->timeToCompleteLevel, stopped);  // the count stops below 0
        EXPECT_EQ(w.clock->text, "00:00");
        EXPECT_FALSE(expected->activeSelf());
        w.h.StepSeconds(0.3f);
        EXPECT_TRUE(expected->activeSelf());
        EXPECT_FALSE(other->activeSelf());
        if (c.failScreen) {
            EXPECT_EQ(w.failText->text, "Time up!");
        }
        // Holds for the coin mode as well: level 30 has no entry among the five limits, yet no
        // warning is logged.
        EXPECT_EQ(Log::Count("TimeController:"), 0);

        // Restarted (as a continue would, with play resumed): ten more seconds and a second time-up.
        expected->SetActive(false);
        w.ui->Reset();  // the continue opens the level's ending again
        w.timer->starton_failtime();
        EXPECT_FALSE(TimeController::isTimeOver);
        w.h.Step(1);
        EXPECT_EQ(w.clock->text, "00:10");
        w.h.StepSeconds(9.9f);
        EXPECT_FALSE(TimeController::isTimeOver);
        // Covers the last 0.1 s of the ten and the 2 s wait before the ending appears again.
        w.h.StepSeconds(2.2f);
        EXPECT_TRUE(TimeController::isTimeOver);
        EXPECT_TRUE(expected->activeSelf());
        EXPECT_FALSE(other->activeSelf());
        // The time scale is global, so it is put back before the next case builds its world.
        Time::timeScale = 1;
    }
}

// Levels count from 1, so level 3 reads the last entry, 90. Levels 4 and 0 fall outside the list
// and use the first entry, 70, with one warning; level 40 uses 70 without a warning.
TEST(Countdown, StoredLevelWithoutALimitFallsBackToTheFirst) {
    struct Case {
        int level;
        int warnings;
    };
    for (const Case& c : {Case{3, 0}, Case{4, 1}, Case{0, 1}, Case{40, 0}}) {
        SCOPED_TRACE(c.level);
        Countdown w({70, 80, 90}, c.level);
        float expected = c.level == 3 ? 90 : 70;
        // The constructor has already run one frame, so one frame time is gone from the limit.
        EXPECT_NEAR(w.timer->timeToCompleteLevel, expected - w.h.frameTime, 1e-3f);
        EXPECT_EQ(Log::Count("TimeController: no time limit for index"), c.warnings);
    }
    // With an empty list there is nothing to fall back to: the timer switches itself off and still
    // clears the stale time-over flag.
    Countdown none({});
    EXPECT_FALSE(none.timer->enabled());
    EXPECT_FALSE(TimeController::isTimeOver);
    EXPECT_EQ(Log::Count("TimeController: no time limits set"), 1);
}

TEST(Countdown, StationStopFreezesTheDisplay) {
    CabWorld w(7);
    w.timer->timeToCompleteLevel = 3.5f;
    w.h.Step(1);
    GameObject* station = GameObject::Create("station");
    GameObject* zone = CabWorld::Zone(Tags::Finish, station->transform);
    for (int i = 0; i < 3; ++i) GameObject::Create("part", station->transform);
    // Slow enough to count as a stop. With 3.5 s left and 5 s of frames, a countdown that kept
    // running would reach zero.
    w.train->Speed = 2;
    w.Enter(zone);
    w.h.StepSeconds(5);
    EXPECT_EQ(w.clock->text, "00:03");
    EXPECT_FALSE(TimeController::isTimeOver);
    EXPECT_FALSE(w.timer->TimeUptext->gameObject->activeSelf());
}

TEST(Countdown, PauseFreezesCountdownAndCountUp) {
    CabWorld w(7);
    CounterUp* up = w.counter;
    w.h.StepSeconds(2);
    float left = w.timer->timeToCompleteLevel;
    float counted = up->secondsCount;
    std::string shown = w.clock->text, timer = up->timer;
    Time::timeScale = 0;
    // Frames still run at time scale 0 but carry no game time, so both timers must hold still and
    // later go on from the same values.
    w.h.StepSeconds(5);
    EXPECT_FLOAT_EQ(w.timer->timeToCompleteLevel, left);
    EXPECT_FLOAT_EQ(up->secondsCount, counted);
    EXPECT_EQ(w.clock->text, shown);
    EXPECT_EQ(up->timer, timer);
    Time::timeScale = 1;
    w.h.Step(1);
    EXPECT_LT(w.timer->timeToCompleteLevel, left);
    EXPECT_GT(up->secondsCount, counted);
}

TEST(CountUp, FormatRollOverAndStop) {
    // A frame of 0.25 s is exact in floating point, so 59.5 reaches 60 in precisely two frames.
    Harness h(0.25f);
    auto* up = GameObject::Create("train")->AddComponent<CounterUp>();
    up->secondsCount = 59.5f;
    up->minuteCount = 9;
    h.Step(1);
    EXPECT_EQ(up->timer, "09:59");
    h.Step(1);
    EXPECT_EQ(up->timer, "09:60");  // formatted before the roll-over
    EXPECT_EQ(up->minuteCount, 10);
    EXPECT_FLOAT_EQ(up->secondsCount, 0);
    h.Step(1);
    EXPECT_EQ(up->timer, "10:00");

    // The hour rolls over in the same way: 60 minutes become 0 and one hour within a frame.
    up->minuteCount = 60;
    h.Step(1);
    EXPECT_EQ(up->minuteCount, 0);
    EXPECT_EQ(up->hourCount, 1);

    up->stopTimer = true;
    std::string frozen = up->timer;
    // Four frames are a full second, enough to change the text if the timer were still running.
    h.Step(4);
    EXPECT_EQ(up->timer, frozen);
}
