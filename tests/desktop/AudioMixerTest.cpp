/*
 * Checks the synthesized clips and the way the mixer turns the state of audio sources into
 * samples, mixing into a plain buffer. A test changes the source or the listener, calls Sync so
 * that the mixer takes the change over, then mixes and looks at the peak. Volume changes and stops
 * are not instant, so a block is often mixed and thrown away before the level is measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/desktop/AudioMixer.h"
#include "app/runner/ClipSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {
// Returns the largest absolute sample of the next block. Mixing moves playback on, so calls that
// ignore the result serve to let time pass: 2048 frames at 22050 Hz are about 93 ms.
float Peak(AudioMixer& m, int frames) {
    std::vector<float> out(frames);
    m.Mix(out.data(), frames);
    float p = 0;
    for (float v : out) p = std::max(p, std::fabs(v));
    return p;
}

// The listener's volume and pause are static, so they are reset both before and after each test to
// keep one test's settings out of the next.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioListener::Reset();
        ClipSynth::RegisterAll();
        mixer.SetRate(22050);
        source = GameObject::Create("SoundManager")->AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    void TearDown() override { AudioListener::Reset(); }
    Harness h;
    AudioMixer mixer;
    AudioSource* source = nullptr;
};
}  // namespace

TEST(ClipSynth, EveryClipHasSoundAndLoopsCloseWithoutAClick) {
    Harness h;
    ClipSynth::RegisterAll();
    // Registered without samples at the length the samples will have.
    std::vector<float> lengths;
    for (const std::string& name : ClipSynth::Names()) lengths.push_back(AudioClips::Find(name)->length);
    AudioMixer mixer;
    size_t i = 0;
    for (const std::string& name : ClipSynth::Names()) {
        AudioClip* clip = AudioClips::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 0.0f) << name;
        EXPECT_EQ(clip->length, lengths[i++]) << name;
        // A clip rebuilt from the samples must have the same length, so the announced length is
        // the one the samples really last.
        EXPECT_EQ(clip->length, AudioClip::FromSamples(name, clip->samples, clip->frequency).length) << name;
        float peak = 0;
        for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    for (const char* loop : {"engine_idle", "engine_slow", "engine_fast", "menu_music", "gameplay_music"}) {
        const auto& s = AudioClips::Find(loop)->samples;
        // A loop jumps from its last sample to its first; a large step between them would be heard
        // as a click.
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.1f) << loop;
    }
}

TEST_F(AudioMixerTest, PlaysWhatSourcesPlayAtTheirVolumes) {
    EXPECT_EQ(Peak(mixer, 512), 0.0f);
    source->clip = AudioClips::Find("engine_idle");
    source->loop = true;
    source->Play();
    mixer.Sync();
    Peak(mixer, 2048);  // past the fade-in
    float full = Peak(mixer, 2048);
    EXPECT_GT(full, 0.2f);

    source->volume = 0.5f;
    mixer.Sync();
    Peak(mixer, 2048);
    // The expected level treats the output as the tanh of the scaled signal: atanh undoes it, the
    // volume halves it, tanh applies it again. A full peak of 0.8 would give 0.5, not 0.4.
    EXPECT_NEAR(Peak(mixer, 2048), std::tanh(std::atanh(full) * 0.5f), 0.1f);

    AudioListener::SetVolume(0.0f);
    mixer.Sync();
    Peak(mixer, 2048);
    EXPECT_LT(Peak(mixer, 512), 1e-3f);
}

TEST_F(AudioMixerTest, StoppedAndFinishedVoicesFadeAndGo) {
    source->clip = AudioClips::Find("click");
    source->Play();
    // A one-shot sounds beside the source's own clip, which makes two voices from one source.
    source->PlayOneShot(AudioClips::Find("coin"));
    mixer.Sync();
    EXPECT_EQ(mixer.voiceCount(), 2u);
    // At the fixture's rate, 22050 frames are one second.
    Peak(mixer, 22050);  // longer than both clips
    EXPECT_EQ(mixer.voiceCount(), 0u);

    source->clip = AudioClips::Find("engine_fast");
    source->loop = true;
    source->Play();
    mixer.Sync();
    Peak(mixer, 2048);
    source->Stop();
    mixer.Sync();
    Peak(mixer, 1024);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(Peak(mixer, 256), 0.0f);
}

TEST_F(AudioMixerTest, ListenerPauseHoldsEverything) {
    source->clip = AudioClips::Find("engine_slow");
    source->loop = true;
    source->Play();
    // Paused before the first Sync, so the loop must be silent from its very first block and start
    // sounding once the pause is lifted, without another Play.
    AudioListener::pause = true;
    mixer.Sync();
    EXPECT_EQ(Peak(mixer, 1024), 0.0f);
    AudioListener::pause = false;
    mixer.Sync();
    Peak(mixer, 1024);
    EXPECT_GT(Peak(mixer, 1024), 0.1f);
}
