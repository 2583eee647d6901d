#pragma once
// A sound asset: a name, and optionally its samples (mono float PCM). A clip without samples still
// has a length, so the play model and the game behave the same with or without decoded audio.
#include <string>
#include <vector>

class AudioClip {
public:
    std::string name;
    std::vector<float> samples;  // mono, -1..1
    int frequency = 44100;       // samples per second
    float length = 0.0f;         // seconds

    static AudioClip FromSamples(std::string name, std::vector<float> samples, int frequency);
    static AudioClip Silent(std::string name, float lengthSeconds);
    int sampleCount() const { return static_cast<int>(samples.size()); }
};
