#pragma once
// One sound a source is playing: the mixer reads the clip from position `time` at the source's
// volume x volumeScale.
class AudioClip;

struct AudioVoice {
    const AudioClip* clip = nullptr;
    float volumeScale = 1.0f;
    double time = 0.0;  // seconds into the clip
    bool oneShot = false;
};
