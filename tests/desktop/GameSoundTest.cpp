// The shipped gameplay scene's sound player through the desktop mixer: the music that starts with
// the level, the engine loop the speed picks, the horn and the brake squeal on the effects channel,
// all audible in the mixed samples, and silenced by the listener's master volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/AudioMixer.h"
#include "common/SoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

namespace {
// Loudest sample of the next `frames` mixed, after the frame's voices were handed over.
float Loudest(AudioMixer& mixer, int frames = 4096) {
    mixer.Sync();
    std::vector<float> out(frames);
    mixer.Mix(out.data(), frames);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
}
}  // namespace

TEST(GameSound, SceneChannelsReachTheMixer) {
    AudioListener::Reset();
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    s.h.Step(3);
    SoundManager* sound = SoundManager::Instance;
    GameHandler* cab = GameHandler::Instance;
    ASSERT_TRUE(sound && cab);
    AudioSource *music = sound->musicChannel(), *effects = sound->effectsChannel(), *engine = sound->secondChannel();
    ASSERT_TRUE(music && effects && engine);
    AudioMixer mixer;
    mixer.SetRate(22050);

    // The level's music is playing from the start.
    EXPECT_EQ(music->clip, sound->BgSound);
    EXPECT_GT(Loudest(mixer), 0.02f);

    // Alone on the mixer, the horn is heard.
    music->Stop();
    engine->Stop();
    Loudest(mixer);  // the stopped voices fade out
    EXPECT_EQ(Loudest(mixer, 1024), 0.0f);
    cab->PlayTrainHorn();
    EXPECT_EQ(effects->clip, sound->TrainHorn);
    EXPECT_GT(Loudest(mixer), 0.1f);

    // The brake's squeal takes the effects channel over from the horn.
    cab->breakeDown();
    EXPECT_EQ(effects->clip, sound->trainBreake);
    EXPECT_GT(Loudest(mixer), 0.05f);
    cab->breakeUp();
    effects->Stop();

    // Under way, the engine loop of the speed band plays on the second channel.
    cab->sliderSpeed->SetValue(30);
    for (int i = 0; i < 600 && engine->clip != sound->TrainSlow; ++i) {
        GameplayScene::CloseStatement();  // shown when the level's intro ends
        s.h.Step();
    }
    EXPECT_EQ(engine->clip, sound->TrainSlow);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_GT(Loudest(mixer), 0.02f);

    // The master volume silences everything.
    AudioListener::SetVolume(0.0f);
    Loudest(mixer);
    EXPECT_LT(Loudest(mixer, 1024), 1e-3f);
    AudioListener::Reset();
}
