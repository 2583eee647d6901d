/*
 * Checks the level controller against a small scene of two trains and three levels: which train
 * and level it activates from the stored values, how the speed limit and read-out are shown, how
 * experience is earned and lost, and which engine sound plays. The stored values must be in place
 * before the controller is activated, so they are constructor arguments of the fixture. Later
 * tests fix the train's speed and the throttle by hand, then count frames, since the limit and the
 * experience advance as frames are stepped.
 */
#include <gtest/gtest.h>

#include "common/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelManger.h"
#include "progress/PrefsManager.h"
#include "tests/gameplay/driving/DrivingFixture.h"

namespace {
Text* Label(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }

// Two trains and three levels, each level with its own track; the controller picks from the store.
struct LevelWorld : DrivingWorld {
    LevelManger* lm = nullptr;
    std::vector<GameObject*> levels;
    // Parallel to levels: tracks[i] is the track the controller should give the train when level i
    // is chosen. Each lies at x = i.
    std::vector<SplineTrack*> tracks;
    TrainManager* second = nullptr;
    GameHandler* cab = nullptr;

    // The base constructor clears the preference store, so the values are written here, after it
    // has run and before the controller wakes and reads them.
    LevelWorld(int levelNumber, int trainIndex, std::string mode = "Challenge") : DrivingWorld(2) {
        PrefsManager::SetCurrentLevel(levelNumber);
        PrefsManager::SetSelectedPlayerValue(trainIndex);
        PrefsManager::SetGameMode(mode);
        // MakeTrain switches Engine::loading off when it ends, so this train has to be finished
        // before the flag is raised for the controller's scene.
        second = MakeTrain(track, 1, 50.0f, "train1");
        second->gameObject->SetActive(false);
        Engine::loading = true;
        GameObject* lmObj = GameObject::Create("LevelManger");
        lm = lmObj->AddComponent<LevelManger>();
        for (int i = 0; i < 3; ++i) {
            GameObject* level = GameObject::Create("level" + std::to_string(i));
            level->SetActive(false);
            levels.push_back(level);
            tracks.push_back(MakeTrack("t", {{float(i), 0, 0}, {float(i), 0, 400}, {float(i), 0, 800}}));
            lm->Levels.push_back(level);
            lm->playerposition.push_back(tracks.back());
        }
        lm->Players = {train->gameObject, second->gameObject};
        lm->Text_SpeedLimit = Label("limit");
        lm->text_CurrentSpeed = Label("speed");
        lm->text_exp = Label("exp");
        lm->xpplus = Label("xpplus");
        lm->xpMins = Label("xpMins");
        lm->xpplus->gameObject->SetActive(false);
        lm->xpMins->gameObject->SetActive(false);
        cab = GameObject::Create("cab")->AddComponent<GameHandler>();
        cab->sliderSpeed = throttle;
        // Objects and fields are complete by now, so waking the controller finds its levels,
        // tracks, trains and labels filled in. The step at the end runs the first frame before a
        // test looks at anything.
        Engine::loading = false;
        lmObj->ActivateLoaded();
        cab->gameObject->ActivateLoaded();
        for (auto* l : {lm->Text_SpeedLimit.get(), lm->text_CurrentSpeed.get(), lm->text_exp.get()})
            l->gameObject->ActivateLoaded();
        h.Step(1);
    }
};
}  // namespace

TEST(LevelController, PicksTrainAndLevelFromTheStore) {
    struct Case {
        int level, train;
        int expectLevelIndex;
        bool secondTrain;
    };
    // Stored levels count from 1 and train indices from 0, so level 3 with train 1 means levels[2]
    // and the second train. Levels 22 and 0 both end on index 0, and train index 5 ends on the
    // first train.
    for (Case c : {Case{1, 0, 0, false}, Case{3, 1, 2, true}, Case{22, 0, 0, false}, Case{0, 5, 0, false}}) {
        LevelWorld w(c.level, c.train);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w.levels[i]->activeSelf(), i == c.expectLevelIndex) << c.level;
        TrainManager* chosen = c.secondTrain ? w.second : w.train;
        EXPECT_EQ(w.lm->selectPlayer.get(), chosen->gameObject);
        // Both trains were built on the fixture's shared track, so this holds only if the
        // controller has moved the chosen one to its level's own track.
        EXPECT_EQ(chosen->Spline.get(), w.tracks[c.expectLevelIndex]);
        EXPECT_EQ(w.train->gameObject->activeSelf(), !c.secondTrain);
        EXPECT_EQ(w.second->gameObject->activeSelf(), c.secondTrain);
    }
}

TEST(LevelController, OutOfRangeLevelAndTrainFallBackWithOneLogLine) {
    LevelWorld w(21, 9);  // level 21 is index 20, which this scene does not have
    EXPECT_TRUE(w.levels[0]->activeSelf());
    EXPECT_EQ(w.lm->selectPlayer.get(), w.train->gameObject);
    // The count must be exactly one although a frame has been stepped since: the fallback is
    // logged once, not again per frame.
    EXPECT_EQ(Log::Count("no level with index 20"), 1);
    EXPECT_EQ(Log::Count("no train with index 9"), 1);
}

TEST(LevelController, DisplayedLimitStepsEveryQuarterSecond) {
    LevelWorld w(1, 0);
    w.lm->SpeedLimit = 60;
    w.lm->CurrentLimit = 60;
    w.lm->ChangeSpeedLimit(40);
    // The label shows the new limit at once, before a frame is stepped, while CurrentLimit walks
    // there from 60.
    EXPECT_EQ(w.lm->Text_SpeedLimit->text, "40");
    std::vector<int> seen{w.lm->CurrentLimit};
    std::vector<int> stepFrames;
    // Twenty steps of a quarter second take 5 s, or 300 frames; the 360 frames here leave room to
    // see that the value stops at 40.
    for (int frame = 1; frame <= 60 * 6; ++frame) {
        w.h.Step();
        if (seen.back() != w.lm->CurrentLimit) {
            seen.push_back(w.lm->CurrentLimit);
            stepFrames.push_back(frame);
        }
    }
    ASSERT_EQ(seen.front(), 60);
    EXPECT_EQ(seen.back(), 40);
    EXPECT_EQ(seen.size(), 21u);  // 60, 59, ..., 40: one step at a time
    // At 60 frames a second a step every 15 frames: the float sum of 15 frame times falls just
    // short of 0.25 and must still count.
    for (size_t i = 1; i < stepFrames.size(); ++i) EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 15) << i;
}

TEST(LevelController, ReadOutScalesWithTheLimitAndRoundsHalfToEven) {
    struct Case {
        float speed, throttle;
        int limit;
        const char* text;
        Color color;
    };
    // At limit 40 and throttle 30 the speed is scaled by 1.6: 25 reads 40, which is at the limit
    // and stays white, while 30 reads 48 and turns red. At throttle 3 the speed is shown unscaled,
    // so 3.5 and 2.5 go to their even neighbours 4 and 2.
    for (Case c : {Case{25, 30, 40, "40", Color::white()}, Case{30, 30, 40, "48", Color::red()},
                   Case{3.5f, 3, 40, "4", Color::white()}, Case{2.5f, 3, 40, "2", Color::white()}}) {
        LevelWorld w(1, 0);
        w.lm->SpeedLimit = w.lm->CurrentLimit = c.limit;
        // Setting the value without notifying keeps the fixture's change listener from passing the
        // slider on to the train.
        w.throttle->SetValueWithoutNotify(c.throttle);
        w.train->isAiTrain = true;  // hold the speed still
        w.train->Speed = c.speed;
        w.h.Step();
        EXPECT_EQ(w.lm->text_CurrentSpeed->text, c.text) << c.speed;
        EXPECT_EQ(w.lm->text_CurrentSpeed->color, c.color) << c.speed;
    }
}

TEST(LevelController, ExperienceEvery500Frames) {
    LevelWorld w(1, 0);
    w.lm->SpeedLimit = w.lm->CurrentLimit = 40;
    w.train->isAiTrain = true;
    w.throttle->SetValueWithoutNotify(20);
    w.train->Speed = 10;  // read-out 16, under the limit
    PrefsManager::SetExperiance(0);
    // Building the world has already stepped a frame, so the count is cleared to make the 500th
    // step from here the one that pays.
    w.lm->timeexp = 0;
    w.h.Step(499);
    EXPECT_EQ(PrefsManager::GetExperiance(), 0);
    w.h.Step(1);
    EXPECT_EQ(PrefsManager::GetExperiance(), 5);
    EXPECT_EQ(w.lm->text_exp->text, "5");
    EXPECT_TRUE(w.lm->xpplus->gameObject->activeSelf());
    w.h.StepSeconds(3.1f);
    EXPECT_FALSE(w.lm->xpplus->gameObject->activeSelf());

    // Over the limit with 5 experience: nothing taken, no notice.
    w.train->Speed = 40;  // read-out 64
    // Time over the limit has a count of its own, cleared here so that the next 500 steps cover
    // one full period.
    w.lm->timeexpMins = 0;
    w.h.Step(500);
    EXPECT_EQ(PrefsManager::GetExperiance(), 5);
    EXPECT_FALSE(w.lm->xpMins->gameObject->activeSelf());
    // With 20 it takes 5.
    PrefsManager::SetExperiance(20);
    // A further 500 frames hold exactly one charge, taking 20 down to 15.
    w.h.Step(500);
    EXPECT_EQ(PrefsManager::GetExperiance(), 15);
    EXPECT_TRUE(w.lm->xpMins->gameObject->activeSelf());
}

// A frozen game (a junction prompt at time scale 0) earns nothing, though the train still has its
// speed; play resumed, the count goes on where it stood.
TEST(LevelController, ExperienceStandsStillWhileTheGameIsFrozen) {
    LevelWorld w(1, 0);
    w.lm->SpeedLimit = w.lm->CurrentLimit = 40;
    w.train->isAiTrain = true;
    w.throttle->SetValueWithoutNotify(20);
    w.train->Speed = 10;
    PrefsManager::SetExperiance(145);
    // The 300 frames here and the 200 after the freeze make up one period of 500, worth 5 points.
    // Had the 2000 frozen frames counted, they alone would have held four periods.
    w.h.Step(300);
    Time::timeScale = 0.0f;
    w.h.Step(2000);
    EXPECT_EQ(PrefsManager::GetExperiance(), 145);
    Time::timeScale = 1.0f;
    w.h.Step(200);
    EXPECT_EQ(PrefsManager::GetExperiance(), 150);
}

TEST(LevelController, EngineSoundFollowsTheSpeedBands) {
    LevelWorld w(1, 0);
    GameObject* player = GameObject::Create("sound");
    player->AddComponent<AudioSource>();
    auto* sm = player->AddComponent<SoundManager>();
    GameObject* second = GameObject::Create("second");
    second->AddComponent<AudioSource>();
    // The engine sounds play on this second object's source, which is why the test watches its
    // clip and not that of the player's own source.
    sm->resources2 = second;
    AudioClip* idle = AudioClips::Register("idle", AudioClip::Silent("idle", 1));
    AudioClip* slow = AudioClips::Register("slow", AudioClip::Silent("slow", 1));
    AudioClip* fast = AudioClips::Register("fast", AudioClip::Silent("fast", 1));
    sm->idleSound = idle;
    sm->TrainSlow = slow;
    sm->TrainFast = fast;
    AudioSource* channel = second->GetComponent<AudioSource>();
    struct Step {
        int readout;
        AudioClip* expect;
    };
    // Moving off below 8 starts nothing; 8 after 9 keeps the slow sound; 7 starts idle.
    for (Step s : {Step{5, nullptr}, Step{9, slow}, Step{8, slow}, Step{26, fast}, Step{25, slow}, Step{7, idle},
                   Step{0, idle}}) {
        w.lm->ChangeCurrentSpeed(s.readout);
        EXPECT_EQ(channel->clip, s.expect) << s.readout;
    }
}
