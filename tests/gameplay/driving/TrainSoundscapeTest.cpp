// The moving train's sounds: knocks on the rail joints in pairs at a rhythm set by the speed, wind
// with the speed, the squeal of brakes held on a moving train; and the shipped scene wires them.
#include <gtest/gtest.h>

#include "common/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/driving/TrainSoundscape.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"
#include "tests/support/Harness.h"

namespace {
// Runs a TrainSoundscape against a train whose speed and brake the tests set by hand, then reads
// its joint counter and the state of its audio sources. The Sounds fixture wires a small object
// tree and steps once; each test that uses it then changes the train, steps the harness and looks
// again. The last test loads the real scene instead and lets the autopilot bring the train up to
// speed. The clips are silent, so the checks rest on state alone.
AudioClip loopClip = AudioClip::Silent("loop", 1.0f);
AudioClip clackClip = AudioClip::Silent("clack", 0.1f);

struct Sounds {
    Harness h;
    TrainManager* train = GameObject::Create("train")->AddComponent<TrainManager>();
    TrainSoundscape* sounds = nullptr;
    AudioSource* wind = nullptr;
    AudioSource* squeal = nullptr;
    Sounds() {
        GameObject* go = GameObject::Create("sounds");
        sounds = go->AddComponent<TrainSoundscape>();
        sounds->train = train;
        sounds->wheels = GameObject::Create("wheels", go->transform)->AddComponent<AudioSource>();
        wind = GameObject::Create("wind", go->transform)->AddComponent<AudioSource>();
        squeal = GameObject::Create("squeal", go->transform)->AddComponent<AudioSource>();
        // With playOnAwake off, a source found playing was started by the soundscape and not by
        // its own waking.
        for (AudioSource* s : {wind, squeal}) {
            s->clip = &loopClip;
            s->loop = true;
            s->playOnAwake = false;
        }
        sounds->wind = wind;
        sounds->squeal = squeal;
        sounds->clack = &clackClip;
        h.Step();
    }
    // Knocks over 10 s at a steady speed.
    int Knocks(float speed) {
        train->Speed = train->slidervalueset = speed;
        // The counter runs on from call to call, so the difference gives this run alone and one
        // fixture can measure several speeds.
        int before = sounds->joints;
        h.StepSeconds(10);
        return sounds->joints - before;
    }
};
}  // namespace

TEST(TrainSoundscape, KnocksComeInPairsPerRailAtARhythmTheSpeedSets) {
    Sounds s;
    EXPECT_EQ(s.Knocks(0), 0);
    EXPECT_FALSE(s.wind->isPlaying());
    int slow = s.Knocks(25);  // 250 units: 20 rails, two knocks each
    EXPECT_NEAR(slow, 40, 2);
    // Twice the speed covers 500 units, 40 rails, so about 80 knocks. The slack of 2 allows for a
    // pair cut by an end of the window.
    EXPECT_NEAR(s.Knocks(50), 2 * slow, 2);
    EXPECT_TRUE(s.wind->isPlaying());
    EXPECT_GT(s.wind->volume, 0.3f);
}

TEST(TrainSoundscape, BrakesSquealOnlyWhileHeldOnAMovingTrain) {
    Sounds s;
    s.train->Speed = s.train->slidervalueset = 30;
    s.h.Step();
    EXPECT_FALSE(s.squeal->isPlaying());
    s.train->HandBrakeDown();
    s.h.Step();
    EXPECT_TRUE(s.squeal->isPlaying());
    s.train->HandBrakeUp();
    s.h.Step();
    EXPECT_FALSE(s.squeal->isPlaying());
    // Braked to a stand: quiet again.
    s.train->Speed = s.train->slidervalueset = 0;
    // The brake is held again, so only the zero speed keeps the squeal off.
    s.train->HandBrakeDown();
    s.h.Step();
    EXPECT_FALSE(s.squeal->isPlaying());
}

TEST(TrainSoundscape, TheShippedSceneSoundsTheChosenTrainAndTheEngineRisesWithIt) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    auto* sounds = GameObject::Find("TrainSounds")->GetComponent<TrainSoundscape>();
    ASSERT_TRUE(sounds);
    s.Drive(3000, [] { return GameplayScene::Train() && GameplayScene::Train()->Speed > 20; });
    // Two knocks to a rail: more than 4 means the rhythm went on past two rails.
    EXPECT_GT(sounds->joints, 4);
    AudioSource* engine = SoundManager::Instance->secondChannel();
    EXPECT_GT(engine->pitch, 1.0f);
    EXPECT_TRUE(sounds->wind->isPlaying());
}
