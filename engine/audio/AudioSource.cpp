/*
 * Tracks the position of one main clip and a list of one-shots, and leaves rendering to whoever
 * reads ActiveVoices and EffectiveVolume. Each source is in a shared registry from constructor to
 * destructor. Play and PlayOneShot start sounds, Advance moves all positions by the same step and
 * drops what has finished, and Stop, which OnDisable calls too, clears everything. Pausing only
 * sets a flag, so positions survive it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace {
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> all;
    return all;
}
// Float sums of frame times land a hair short of the clip's end.
constexpr double kEndSlack = 1e-6;
}  // namespace

AudioSource::AudioSource() {
    Audio::Install();
    Sources().push_back(this);
}

AudioSource::~AudioSource() { std::erase(Sources(), this); }

const std::vector<AudioSource*>& AudioSource::All() { return Sources(); }

void AudioSource::Play() {
    Audio::Install();
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource: can not play a disabled audio source on '" +
                          (gameObject ? gameObject->name : std::string("?")) + "'");
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    oneShots_.clear();
}

// The flag is set even when nothing plays, and PlayOneShot does not clear it: a one-shot added now
// waits for UnPause or Play.
void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    Audio::Install();
    if (!oneShot) {
        Debug::LogWarning("AudioSource: PlayOneShot without a clip on '" +
                          (gameObject ? gameObject->name : std::string("?")) + "'");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource: can not play a disabled audio source on '" +
                          (gameObject ? gameObject->name : std::string("?")) + "'");
        return;
    }
    // New voices go to the back, so the front one is the oldest.
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    // A negative scale becomes 0; an infinite or NaN one becomes 1.
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    oneShots_.push_back({oneShot, scale, 0.0, true});
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    float len = clip ? clip->length : 0.0f;
    time_ = Mathf::Clamp(seconds, 0.0f, len);
}

std::vector<AudioVoice> AudioSource::ActiveVoices() const {
    std::vector<AudioVoice> out;
    if (paused_) return out;
    if (playing_ && clip) out.push_back({clip, 1.0f, time_, false});
    out.insert(out.end(), oneShots_.begin(), oneShots_.end());
    return out;
}

float AudioSource::EffectiveVolume() const {
    if (mute || std::isnan(volume)) return 0.0f;
    return Mathf::Clamp01(volume) * AudioListener::volume();
}

// The sign is dropped, so pitch -2 plays forwards at double speed; pitch 0 holds the position
// still.
float AudioSource::Rate() const { return std::isfinite(pitch) ? std::fabs(pitch) : 1.0f; }

void AudioSource::Advance(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (paused_ || AudioListener::pause || !(seconds > 0.0f)) return;
    double step = static_cast<double>(seconds) * Rate();
    if (playing_) {
        if (!clip) {
            playing_ = false;
        } else {
            time_ += step;
            double len = clip->length;
            if (time_ >= len - kEndSlack) {
                if (loop && len > 0.0) {
                    // The overshoot carries into the next round: a 2 s clip at 1.9 s with a step
                    // of 0.3 goes on at 0.2. A position within the slack but short of the end is
                    // left as it is by fmod, so the next line sends it to 0.
                    time_ = std::fmod(time_, len);
                    if (time_ >= len - kEndSlack) time_ = 0.0;
                } else {
                    playing_ = false;
                    time_ = 0.0;
                }
            }
        }
    }
    std::erase_if(oneShots_, [step](AudioVoice& v) {
        v.time += step;
        return !v.clip || v.time >= v.clip->length - kEndSlack;
    });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
