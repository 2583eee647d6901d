#pragma once
// The one sound player: music, effects and a second channel (the engine sound), kept across scenes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class AudioClip;
class AudioSource;
class GameObject;

class SoundManager : public Component {
public:
    static void Register();
    static inline SceneInstance<SoundManager> Instance;

    Ref<GameObject> resource;    // carries the effects channel
    Ref<GameObject> resources2;  // carries the second channel
    AudioClip* menuSound = nullptr;
    AudioClip* BgSound = nullptr;
    AudioClip* LevelComplete = nullptr;
    AudioClip* levelFail = nullptr;
    AudioClip* click = nullptr;
    AudioClip* TrainSelection = nullptr;
    AudioClip* TrainHorn = nullptr;
    AudioClip* trainBreake = nullptr;
    AudioClip* trainCrush = nullptr;
    AudioClip* checkpointSound = nullptr;
    AudioClip* idleSound = nullptr;
    AudioClip* TrainSlow = nullptr;
    AudioClip* TrainFast = nullptr;
    AudioClip* one = nullptr;
    AudioClip* two = nullptr;
    AudioClip* three = nullptr;
    AudioClip* go = nullptr;
    bool isDeletePrefs = false;

    void Awake() override;
    void OnDestroy() override;

    void PlayOneShotSounds(AudioClip* clip);
    void PlayAudio(AudioClip* clip);
    void PlayAudioOnSecondResource(AudioClip* clip);
    void Stopresource2Audio();
    void SetVolume(float clip);
    void PlayTrainhornOnSelection();
    void PlayTrainhornOnGamePlay();
    // The click of every menu button, when there is a sound player.
    static void ClickSound();

    AudioSource* musicChannel() const;
    AudioSource* effectsChannel() const;
    AudioSource* secondChannel() const;

private:
    static void Play(AudioSource* channel, AudioClip* clip);
};
