/*
 * Clamps and resets the static volume that each source's EffectiveVolume multiplies in, and the
 * pause that Advance checks.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"

void AudioListener::SetVolume(float v) {
    Audio::Install();  // so that Engine::Reset restores the volume
    if (std::isnan(v)) return;
    volume_ = Mathf::Clamp01(v);
}

void AudioListener::Reset() {
    volume_ = 1.0f;
    pause = false;
}
