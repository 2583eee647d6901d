#pragma once
// The ear of the scene: master volume and a global pause for every source.
class AudioListener {
public:
    static float volume() { return volume_; }
    // Clamped to 0..1; a value that is not a number is ignored.
    static void SetVolume(float v);
    static inline bool pause = false;  // while true no source advances
    static void Reset();

private:
    static inline float volume_ = 1.0f;
};
