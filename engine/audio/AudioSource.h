#pragma once
// A sound emitter: one main clip (Play / Stop / Pause) plus any number of overlapping one-shots.
// This is the play model; a backend mixer reads every source's voices each frame and renders
// them. Playback runs on real time (the time scale does not slow sounds), stops at the listener's
// pause, and a non-looping clip stops by itself after its length divided by |pitch|.
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0..1; out-of-range values are clamped where they are used
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;        // plays on, silently
    bool playOnAwake = true;  // starts the clip each time the source becomes enabled

    // Starts the clip from the beginning (restarts it if it was playing). Does nothing without a
    // clip, and logs a warning on a disabled or inactive source.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays clip over whatever is playing, at volume x volumeScale, without touching `clip`.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    // True while the clip or any one-shot is sounding (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the main clip, seconds.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);

    // The main clip first (when playing), then the one-shots in start order.
    std::vector<AudioVoice> ActiveVoices() const;
    const std::vector<AudioVoice>& OneShots() const { return oneShots_; }
    // What the mixer multiplies samples by: volume clamped to 0..1 x listener volume; 0 when muted.
    float EffectiveVolume() const;

    // Moves playback on by real seconds; the audio system calls it once per frame.
    void Advance(float seconds);
    // Every source that exists, in creation order.
    static const std::vector<AudioSource*>& All();

    static constexpr size_t kMaxOneShots = 32;  // the oldest one-shot makes way beyond this

    void OnEnable() override;
    void OnDisable() override;

private:
    float Rate() const;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    std::vector<AudioVoice> oneShots_;
};
