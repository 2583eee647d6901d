/*
 * Binds scene data to the sound player and plays clips on three AudioSource channels. The music
 * channel sits on the player's own object; the other two are looked up on referenced objects at
 * each call. The public play methods choose a channel and hand it to Play, which swaps the clip
 * and starts it. Awake has to claim Instance first, because ClickSound reaches the player through
 * it and stays silent otherwise.
 */
#include "common/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/ComponentRegistry.h"

void SoundManager::Register() {
    ComponentRegistry::Register<SoundManager>("SoundManager")
        .Field("resource", &SoundManager::resource)
        .Field("resources2", &SoundManager::resources2)
        .Field("menuSound", &SoundManager::menuSound)
        .Field("BgSound", &SoundManager::BgSound)
        .Field("LevelComplete", &SoundManager::LevelComplete)
        .Field("levelFail", &SoundManager::levelFail)
        .Field("click", &SoundManager::click)
        .Field("TrainSelection", &SoundManager::TrainSelection)
        .Field("TrainHorn", &SoundManager::TrainHorn)
        .Field("trainBreake", &SoundManager::trainBreake)
        .Field("trainCrush", &SoundManager::trainCrush)
        .Field("checkpointSound", &SoundManager::checkpointSound)
        .Field("idleSound", &SoundManager::idleSound)
        .Field("TrainSlow", &SoundManager::TrainSlow)
        .Field("TrainFast", &SoundManager::TrainFast)
        .Field("one", &SoundManager::one)
        .Field("two", &SoundManager::two)
        .Field("three", &SoundManager::three)
        .Field("go", &SoundManager::go)
        .Field("isDeletePrefs", &SoundManager::isDeletePrefs)
        .Method("PlayTrainhornOnSelection", &SoundManager::PlayTrainhornOnSelection)
        .Method("PlayTrainhornOnGamePlay", &SoundManager::PlayTrainhornOnGamePlay)
        .Method("Stopresource2Audio", &SoundManager::Stopresource2Audio)
        .Method("SetVolume", &SoundManager::SetVolume);
}

void SoundManager::Awake() {
    if (Instance && Instance != this) {
        // The player of an earlier scene stays; this copy goes.
        Destroy(gameObject);
        // Leaving here keeps the duplicate from replacing Instance or wiping the preferences
        // through its own isDeletePrefs.
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
    if (isDeletePrefs) PlayerPrefs::DeleteAll();
}

void SoundManager::OnDestroy() {
    // The comparison keeps a destroyed duplicate from clearing the pointer to the surviving
    // player.
    if (Instance == this) Instance = nullptr;
}

AudioSource* SoundManager::musicChannel() const { return GetComponent<AudioSource>(); }
// Null when the reference is unset or its object has no AudioSource, so callers test the result.
AudioSource* SoundManager::effectsChannel() const { return resource ? resource->GetComponent<AudioSource>() : nullptr; }
AudioSource* SoundManager::secondChannel() const {
    return resources2 ? resources2->GetComponent<AudioSource>() : nullptr;
}

void SoundManager::Play(AudioSource* channel, AudioClip* clip) {
    if (!channel) return;
    // A channel holds one clip: the new one cuts off whatever was playing.
    channel->clip = clip;
    channel->Play();
}

void SoundManager::PlayOneShotSounds(AudioClip* clip) { Play(effectsChannel(), clip); }
// The loop flag is rewritten on each call, so music started after a jingle loops again.
void SoundManager::PlayAudio(AudioClip* clip) {
    // The music channel loops the menu and gameplay music; the level-complete and level-fail
    // jingles play once under their screens.
    if (AudioSource* s = musicChannel()) s->loop = clip != LevelComplete && clip != levelFail;
    Play(musicChannel(), clip);
}
void SoundManager::PlayAudioOnSecondResource(AudioClip* clip) { Play(secondChannel(), clip); }

void SoundManager::Stopresource2Audio() {
    if (AudioSource* s = secondChannel()) s->Stop();
}

// The argument is a volume level, despite its name, and reaches the music channel only; effects
// and the second channel keep theirs.
void SoundManager::SetVolume(float clip) {
    if (AudioSource* s = musicChannel()) s->volume = clip;
}

// Horns share the effects channel with clicks, so either one cuts the other short.
void SoundManager::PlayTrainhornOnSelection() { PlayOneShotSounds(TrainSelection); }
void SoundManager::PlayTrainhornOnGamePlay() { PlayOneShotSounds(TrainHorn); }

void SoundManager::ClickSound() {
    if (SoundManager* sound = Instance) sound->PlayOneShotSounds(sound->click);
}
