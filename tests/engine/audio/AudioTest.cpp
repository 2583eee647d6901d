/*
 * Drives audio playback through frames of a tenth of a second, so a clip's position can be worked
 * out by counting steps. The fixture registers two silent clips, one of a second and one of 0.2
 * seconds, and puts one source on an object; the tests start, pause, step and stop that source and
 * read its state back. Listener volume, listener pause and the time scale are static state that
 * applies to more than one source. The registry test uses neither the fixture nor a source.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"

namespace {

class AudioTest : public ::testing::Test {
public:
    // The harness member is built before SetUp runs, so the engine is in place when the object is
    // created.
    void SetUp() override {
        horn = AudioClips::Register("test-horn", AudioClip::Silent("", 1.0f));
        click = AudioClips::Register("test-click", AudioClip::Silent("", 0.2f));
        go = GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
    }
    Harness h{0.1f};  // ten frames a second keeps the arithmetic plain
    AudioClip* horn = nullptr;
    AudioClip* click = nullptr;
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, ANonLoopingClipStopsAfterItsLengthInRealTime) {
    Time::timeScale = 0;  // sounds are not slowed by the time scale
    source->clip = horn;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Nine steps reach 0.9 s; the tenth reaches the clip's full second and ends it.
    h.Step(9);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.9f, 1e-5f);
    h.Step(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->ActiveVoices().empty());
}

TEST_F(AudioTest, LoopingPitchAndPause) {
    source->clip = horn;
    source->loop = true;
    source->Play();
    // 25 steps play 2.5 s, which wraps to 0.5 s on a looping one-second clip.
    h.Step(25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-5f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    h.Step(5);
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.5f, 1e-5f);

    // The listener's pause freezes the position although the source itself is no longer paused.
    AudioListener::pause = true;
    h.Step(5);
    EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
    AudioListener::pause = false;

    // At double pitch the clip lasts half as long.
    source->loop = false;
    source->pitch = 2;
    source->Play();
    // Each step now covers 0.2 s of the clip: four steps reach 0.8 s, the fifth reaches the end.
    h.Step(4);
    EXPECT_TRUE(source->isPlaying());
    h.Step(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    source->clip = horn;
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(horn);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(source->ActiveVoices().size(), 2u);  // the main clip is not playing
    EXPECT_EQ(source->ActiveVoices()[0].clip, click);
    EXPECT_FLOAT_EQ(source->ActiveVoices()[0].volumeScale, 0.5f);

    // Two steps use up the 0.2 s click, so the horn moves to index 0; eight more complete its
    // second.
    h.Step(2);
    ASSERT_EQ(source->OneShots().size(), 1u);
    EXPECT_EQ(source->OneShots()[0].clip, horn);
    h.Step(8);
    EXPECT_TRUE(source->OneShots().empty());
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(horn);
    source->Stop();  // stops one-shots too
    EXPECT_TRUE(source->OneShots().empty());

    for (size_t i = 0; i < AudioSource::kMaxOneShots + 5; ++i) source->PlayOneShot(click);
    EXPECT_EQ(source->OneShots().size(), AudioSource::kMaxOneShots);
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndStopWhenDisabled) {
    source->clip = horn;
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->PlayOneShot(click);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::Contains("AudioSource: can not play a disabled audio source on 'Speaker'"));

    // Play on awake starts the clip whenever the source is enabled.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndScalesEverySource) {
    for (auto [in, out] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {-1, 0}, {2, 1}, {0, 0}, {1, 1}}) {
        AudioListener::SetVolume(in);
        EXPECT_FLOAT_EQ(AudioListener::volume(), out) << in;
    }
    // NaN fails every ordered comparison, so a plain clamp may let it through; the last valid
    // volume has to stay.
    AudioListener::SetVolume(0.5f);
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);

    source->volume = 3;  // out of range: used clamped
    // The source counts as 1, times the listener's 0.5. With 0.5 on both, the product is 0.25.
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.5f);
    source->volume = 0.5f;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.25f);
    source->mute = true;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.0f);

    Engine::Reset();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST(AudioClipsTest, RegistryKeepsClipsByNameAndInPlace) {
    // 22050 samples at 44100 per second last 0.5 s. The registered name replaces the clip's own
    // "x".
    AudioClip* a = AudioClips::Register("test-bell", AudioClip::FromSamples("x", std::vector<float>(22050), 44100));
    EXPECT_EQ(a->name, "test-bell");
    EXPECT_FLOAT_EQ(a->length, 0.5f);
    EXPECT_EQ(AudioClips::Find("test-bell"), a);
    EXPECT_EQ(AudioClips::Find("no-such-clip"), nullptr);

    // Registering the name again updates the same clip, so sources holding it stay valid.
    AudioClip* b = AudioClips::Register("test-bell", AudioClip::Silent("y", 2.0f));
    EXPECT_EQ(a, b);
    EXPECT_FLOAT_EQ(a->length, 2.0f);
    EXPECT_FLOAT_EQ(AudioClip::Silent("bad", -1).length, 0.0f);
}

}  // namespace
