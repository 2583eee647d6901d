/*
 * Builds clips from samples or from a length alone.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

AudioClip AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency) {
    AudioClip c;
    c.name = std::move(name);
    // The fallback also keeps the division below from having a zero divisor.
    c.frequency = frequency > 0 ? frequency : 44100;
    c.samples = std::move(samples);
    // 22050 samples at 44100 give 0.5 s.
    c.length = static_cast<float>(static_cast<double>(c.samples.size()) / c.frequency);
    return c;
}

AudioClip AudioClip::Silent(std::string name, float lengthSeconds) {
    AudioClip c;
    c.name = std::move(name);
    c.length = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0f;
    return c;
}
