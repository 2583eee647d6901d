/*
 * Opens the reward screen of a won level and checks what is stored, what the labels count through,
 * and which level is unlocked. A test sets the stored progress, runs one frame so that the level
 * starts, then calls ShowLevelComplete. The payment, the unlocking and the records are written
 * during that call; the labels only catch up with the stored values over the following seconds,
 * and the buttons wait for them. Rewards are indexed by level minus one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "gameplay/screens/LevelCompleteScript.h"
#include "tests/gameplay/CabWorld.h"

namespace {
// What each of the three labels showed, in order, without repeats.
struct LabelTrace {
    // One list per label, in the order of the array handed to Sample: experience, reward, balance.
    std::vector<std::string> seen[3];
    // Called once a frame. Empty text is left out, and a value is noted only when it differs from
    // the last one noted for that label.
    void Sample(Text* const (&labels)[3]) {
        for (int i = 0; i < 3; ++i) {
            const std::string& t = labels[i]->text;
            if (!t.empty() && (seen[i].empty() || seen[i].back() != t)) seen[i].push_back(t);
        }
    }
};

// The multiples of a step, then the final value unless the multiples already end on it. Steps(3,
// 30, 100) gives 3, 6 and so on to 90, then 100.
std::vector<std::string> Steps(int step, int count, int last) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(std::to_string(step * i));
    if (out.empty() || out.back() != std::to_string(last)) out.push_back(std::to_string(last));
    return out;
}

TEST(RewardScreen, CountsExperienceRewardAndBalanceInTheirSteps) {
    struct Case {
        int experience, reward, balance;
        std::vector<std::string> expected[3];
    };
    // In the first case the steps are whole-number divisions: 50 / 3 is 16, 100 / 30 is 3 and 500
    // / 30 is 16, with the remainder added by a last jump. In the second, 7 / 30 is 0, so the
    // label stays on 0 until it jumps to 7.
    const Case cases[] = {
        {50, 100, 400, {{"16", "32", "48", "50"}, Steps(3, 30, 100), Steps(16, 30, 500)}},
        {0, 7, 0, {{"0"}, {"0", "7"}, {"0", "7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        ScreensWorld w(5);
        PrefsManager::SetExperiance(c.experience);
        PrefsManager::SetCoinsValue(c.balance);
        w.level->reward[4] = c.reward;
        w.h.Step();
        w.ui->ShowLevelComplete();
        EXPECT_EQ(PrefsManager::GetCoinsValue(), c.balance + c.reward);  // paid at once
        // The queue the labels count through holds experience, reward and the balance after
        // payment, in that order.
        EXPECT_EQ(w.money->addCointList, (std::vector<int>{c.experience, c.reward, c.balance + c.reward}));

        Text* const labels[3] = {w.expLabel, w.rewardLabel, w.balanceLabel};
        LabelTrace trace;
        float t = 0.0f;
        bool starsAtHalfSecond = false;
        float buttonsAt = -1.0f;
        // Must run longer than the whole count, or the buttons are never seen and their time stays
        // at -1.
        while (t < 12.0f) {
            w.h.Step();
            t += w.h.frameTime;
            trace.Sample(labels);
            if (!starsAtHalfSecond && t > 0.55f) starsAtHalfSecond = w.rewardStars->activeSelf();
            // Keeps the first frame only; a negative time means the buttons have not been seen
            // yet.
            if (buttonsAt < 0 && w.buttons->activeSelf()) buttonsAt = t;
        }
        EXPECT_TRUE(starsAtHalfSecond);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(trace.seen[i], c.expected[i]) << "label " << i;
        // The 63 intervals are 3 steps for experience, 30 for the reward and 30 for the balance,
        // after a 3 s lead-in.
        EXPECT_NEAR(buttonsAt, 3.0f + 63 * w.money->rate, 0.05f);  // hidden until the count ends
        EXPECT_TRUE(w.money->addCointList.empty());
    }
}

// The first 100 is paid when the screen opens, 400 to 500, and doubling adds the same again for
// 600. The labels jump to the doubled figures in the middle of the count.
TEST(RewardScreen, DoubleRewardDuringTheCount) {
    ScreensWorld w(5);
    PrefsManager::SetExperiance(50);
    PrefsManager::SetCoinsValue(400);
    w.level->reward[4] = 100;
    w.h.Step();
    w.ui->ShowLevelComplete();
    w.h.StepSeconds(3.0f + 10 * w.money->rate);  // counting the reward
    ASSERT_FALSE(w.buttons->activeSelf());

    w.money->DoubleReward();
    EXPECT_FALSE(w.doubleButton->activeSelf());
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 600);
    EXPECT_EQ(w.balanceLabel->text, "600");
    EXPECT_EQ(w.rewardLabel->text, "200");

    // More than the roughly 53 intervals left, so the count is over. It must not pay again: the
    // stored balance stays at 600.
    w.h.StepSeconds(63 * w.money->rate);
    ASSERT_TRUE(w.buttons->activeSelf());
    EXPECT_EQ(w.rewardLabel->text, "100");  // the end of the count shows the single reward again
    EXPECT_EQ(w.balanceLabel->text, "600");
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 600);
}

// The counter of the chosen set goes up by one only when the level just won equals it: level 8
// with counter 8 gives 9, level 3 with counter 8 leaves it alone.
TEST(RewardScreen, UnlocksTheNextLevelOfTheChosenSetOnlyForItsNewestLevel) {
    struct Case {
        int set, level, counterBefore, counterAfter;
        bool nextButton;
    };
    const Case cases[] = {
        {0, 3, 8, 8, true},      // replaying an older level unlocks nothing
        {0, 8, 8, 9, true},      // the newest level
        {0, 20, 20, 21, false},  // the last level: no Next
        {1, 5, 5, 6, true},      // snow
        {2, 4, 4, 5, true},      // desert
        {2, 2, 4, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + "/" + std::to_string(c.level));
        ScreensWorld w(c.level);
        PrefsManager::SetLevelMode(c.set);
        // The two sets not chosen start at 1, so the loop below can show that they were not
        // touched.
        PrefsManager::SetLevelLocking(c.set == 0 ? c.counterBefore : 1);
        PrefsManager::SetSnowLevelLocking(c.set == 1 ? c.counterBefore : 1);
        PrefsManager::SetDesertLevelLocking(c.set == 2 ? c.counterBefore : 1);
        w.h.Step();
        w.ui->ShowLevelComplete();
        // In the order of the set numbers: 0 the main set, 1 snow, 2 desert.
        const int counters[3] = {PrefsManager::GetLevelLocking(), PrefsManager::GetSnowLevelLocking(),
                                 PrefsManager::GetDesertLevelLocking()};
        for (int s = 0; s < 3; ++s) EXPECT_EQ(counters[s], s == c.set ? c.counterAfter : 1) << "set " << s;
        EXPECT_EQ(w.nextButton->activeSelf(), c.nextButton);
        EXPECT_EQ(ScreensWorld::ClipOf(w.music), "victory");
        EXPECT_FALSE(w.music->loop);  // the jingle plays once
        EXPECT_FLOAT_EQ(w.music->volume, 0.6f);
        EXPECT_FALSE(w.engineSound->isPlaying());
    }
}

TEST(RewardScreen, CompletionHookAndRewardByMode) {
    struct Case {
        const char* mode;
        int level;
        int paid;
        int completeReports;
        int warnings;
    };
    const Case cases[] = {
        {"Challenge", 3, 30, 1, 0},
        {"Free", 3, 30, 0, 0},        // no completion event; the stored level's reward is still paid
        {"Challenge", 21, 10, 1, 1},  // no reward for level 21: the first level's, one line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + std::to_string(c.level));
        ScreensWorld w(c.level, c.mode);
        PrefsManager::SetCoinsValue(1000);
        w.h.Step();
        // Drops what the start of the level logged, so only lines from the completion are counted.
        Log::ClearCapture();
        w.ui->ShowLevelComplete();
        EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000 + c.paid);
        EXPECT_EQ(w.completeReports, c.completeReports);
        // Both components of the screen read the reward: one line each.
        EXPECT_EQ(Log::Count("no reward for level"), 2 * c.warnings);
    }
}

// Level and counter are both 4, which in a known set would unlock level 5; here the counter must
// stay.
TEST(RewardScreen, AnUnknownLevelSetUnlocksNothingWithALine) {
    ScreensWorld w(4);
    PrefsManager::SetLevelMode(7);
    PrefsManager::SetLevelLocking(4);
    w.h.Step();
    w.ui->ShowLevelComplete();
    EXPECT_EQ(PrefsManager::GetLevelLocking(), 4);
    EXPECT_TRUE(Log::Contains("unknown level set 7"));
}
}  // namespace

// A won level keeps its best time and star rating with the other progress: one star for the win,
// one for a third of the clock left, one for experience earned in the run; a slower, poorer run
// later keeps the record.
TEST(RewardScreen, KeepsTheBestTimeAndStars) {
    struct Run {
        int seconds;
        float left;
        int earned;
        int bestAfter, starsAfter;
    };
    // One world for the three runs, because each is judged against the records left by those
    // before it.
    ScreensWorld w(3);
    w.h.Step();
    // The first run earns all three stars. The second is slower and poorer and changes nothing.
    // The third earns one star but is faster, so the time drops to 61 while the three stars stay:
    // the two records are kept apart.
    for (Run r : {Run{75, 50.0f, 10, 75, 3}, Run{90, 10.0f, 0, 75, 3}, Run{61, 10.0f, 0, 61, 3}}) {
        SCOPED_TRACE(r.seconds);
        w.counter->minuteCount = r.seconds / 60;
        w.counter->secondsCount = static_cast<float>(r.seconds % 60);
        w.timer->timeToCompleteLevel = r.left;  // of 120
        // Experience earned is the present total minus the total at the start, so the start is set
        // back by the wanted amount.
        w.level->startExperience = PrefsManager::GetExperiance() - r.earned;
        w.complete->SetActive(false);
        w.ui->ShowLevelComplete();
        EXPECT_EQ(PrefsManager::GetBestTime(3), r.bestAfter);
        EXPECT_EQ(PrefsManager::GetLevelStars(3), r.starsAfter);
    }
    EXPECT_EQ(PrefsManager::GetBestTime(4), 0);  // not won yet
    // A third of 120 is 40: exactly 40 left earns the star and 39 does not.
    EXPECT_EQ(LevelCompleteScript::Stars(40, 120, 0), 2);
    EXPECT_EQ(LevelCompleteScript::Stars(39, 120, 0), 1);
    EXPECT_EQ(LevelCompleteScript::Stars(0, 120, 5), 2);
}
