#pragma once
// Plays what the engine's audio model says is playing. Once per frame the main thread copies every
// source's voices (clip, position, volume x listener volume, pitch, loop); the device callback
// mixes them on its own thread from that copy only, never touching scene objects. The mixer keeps
// its own play heads so sound stays smooth between frames, and jumps to the model's position when
// the two part (a clip restarted). Voices that stop fade out over a few milliseconds.
#include <cstdint>
#include <mutex>
#include <vector>

class AudioClip;

class AudioMixer {
public:
    AudioMixer();  // makes the game's clip samples, once
    ~AudioMixer();
    // Opens the default device; false (one log line, the game runs silent) when there is none.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }
    // Main thread, once per frame.
    void Sync();
    // Mixes `frames` mono samples at `rate` into out (also used by tests without a device).
    void Mix(float* out, int frames);
    void SetRate(int rate) { rate_ = rate; }
    size_t voiceCount();

private:
    struct Voice {
        uint64_t key = 0;
        const AudioClip* clip = nullptr;
        double position = 0;  // in clip samples
        double step = 1;      // clip samples per output sample
        float volume = 0;     // target
        float gain = 0;       // current, ramps to the target
        bool loop = false;
        bool alive = true;
    };
    static void Callback(void* self, uint8_t* stream, int len);

    std::mutex mutex_;
    std::vector<Voice> voices_;
    uint32_t device_ = 0;
    int rate_ = 44100;
    bool paused_ = false;
};
