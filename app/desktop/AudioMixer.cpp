/*
 * Plays the engine's active voices through one SDL audio device. Sync runs on the game's side and
 * copies what should sound into voices_; SDL calls Callback on its own audio thread, where Mix
 * turns those voices into samples. The mutex guards voices_ and paused_ between the two. Sync only
 * sets target volumes, and Mix moves each gain towards its target and drops voices that have faded
 * or ended, so sounds start and stop without clicks.
 */
#include "app/desktop/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/runner/ClipSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// Drift allowed before a voice jumps to the engine's position: 8,820 samples for a 44,100 Hz clip.
// Jumping on smaller differences would be heard as clicks.
constexpr double kResyncSeconds = 0.2;
constexpr float kRampPerSample = 1.0f / 256.0f;  // about 6 ms from silence to full
}  // namespace

// Headless runs never mix, so they never pay for the samples.
AudioMixer::AudioMixer() { ClipSynth::SynthesiseAll(); }

AudioMixer::~AudioMixer() { Close(); }

bool AudioMixer::Open() {
    // A second call while open changes nothing.
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Desktop: no audio device, running silent (") + SDL_GetError() + ")");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = [](void* self, Uint8* stream, int len) { Callback(self, stream, len); };
    want.userdata = this;
    // The device may pick its own frequency, but SDL converts from the requested format and
    // channel count. Mix can therefore count on mono floats.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        Debug::LogWarning(std::string("Desktop: no audio device, running silent (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Stored before the device is unpaused; Sync divides by it to get each voice's step.
    rate_ = have.freq;
    device_ = dev;
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void AudioMixer::Close() {
    if (!device_) return;
    // SDL stops the callback before this returns, so Mix cannot run on a mixer that is being
    // destroyed.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::Callback(void* self, uint8_t* stream, int len) {
    auto* m = static_cast<AudioMixer*>(self);
    m->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

void AudioMixer::Sync() {
    struct Target {
        uint64_t key;
        const AudioClip* clip;
        double position, step;
        float volume;
        bool loop;
    };
    // Gathered before the lock is taken, so the audio thread is held up only for the update of
    // voices_.
    std::vector<Target> targets;
    for (AudioSource* src : AudioSource::All()) {
        if (!src->gameObject || !src->isActiveAndEnabled()) continue;
        float vol = src->EffectiveVolume();
        int ordinal = 0;
        for (const AudioVoice& v : src->ActiveVoices()) {
            const AudioClip* clip = v.clip;
            // Counted before the skip below, so a voice without samples does not shift the places
            // of those after it.
            ++ordinal;
            if (!clip || clip->samples.empty() || clip->frequency <= 0) continue;
            // Which sound this is from frame to frame: its source, clip and place among the voices.
            uint64_t key = (uint64_t{src->id().index} << 32) ^ (uint64_t{src->id().generation} << 20) ^
                           (reinterpret_cast<uintptr_t>(clip) >> 4) ^ (static_cast<uint64_t>(v.oneShot) << 63) ^
                           (static_cast<uint64_t>(ordinal) << 56);
            // Position and step are in clip samples. A 22,050 Hz clip at pitch 1 on a 44,100 Hz
            // device advances 0.5 per output sample. The absolute value makes a negative pitch
            // play forwards.
            targets.push_back({key, clip, v.time * clip->frequency,
                               std::fabs(src->pitch) * clip->frequency / static_cast<double>(rate_),
                               vol * Mathf::Clamp01(v.volumeScale), !v.oneShot && src->loop});
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = AudioListener::pause;
    // Mark and sweep: voices still wanted are set alive again below, and the rest start to fade.
    for (Voice& v : voices_) v.alive = false;
    for (const Target& t : targets) {
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.key == t.key && v.clip == t.clip; });
        if (it == voices_.end()) {
            // Starts at gain 0 and ramps up in Mix, even when joining a clip halfway through.
            voices_.push_back({t.key, t.clip, t.position, t.step, t.volume, 0.0f, t.loop, true});
            continue;
        }
        double len = static_cast<double>(t.clip->samples.size());
        double apart = std::fabs(it->position - t.position);
        // A loop's distance is measured the short way round: in 1,000 samples, 990 and 10 are 20
        // apart, not 980.
        if (t.loop) apart = std::min(apart, len - apart);
        if (apart > kResyncSeconds * t.clip->frequency) it->position = t.position;
        it->step = t.step;
        it->volume = t.volume;
        it->loop = t.loop;
        it->alive = true;
    }
    for (Voice& v : voices_)
        if (!v.alive) v.volume = 0.0f;  // fades out, then goes
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    // Leaves the buffer silent and the positions untouched, so voices resume where they stopped.
    if (paused_) return;
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const double len = static_cast<double>(s.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= len) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, len);
            }
            size_t a = static_cast<size_t>(v.position);
            // The neighbour for interpolation: a loop wraps to its first sample, a one-shot
            // repeats its last.
            size_t b = a + 1 < s.size() ? a + 1 : (v.loop ? 0 : a);
            float f = static_cast<float>(v.position - static_cast<double>(a));
            float sample = s[a] + (s[b] - s[a]) * f;
            // Moves at most 1/256 per sample, so a change of volume is a ramp and not a step.
            v.gain += std::clamp(v.volume - v.gain, -kRampPerSample, kRampPerSample);
            out[i] += sample * v.gain;
            v.position += v.step;
        }
    }
    // Soft limit so a pile of effects saturates instead of wrapping.
    for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     // A voice that is no longer wanted stays until its gain
                                     // reaches 0; one that does not loop also goes at the end of
                                     // its clip.
                                     return (!v.alive && v.gain <= 0.0f) ||
                                            (!v.loop && v.position >= static_cast<double>(v.clip->samples.size()));
                                 }),
                  voices_.end());
}

size_t AudioMixer::voiceCount() {
    // Needed even for a count, since Mix may be erasing voices at the same moment.
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}
