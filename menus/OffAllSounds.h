#pragma once
// Silences every audio source below its object when the object is enabled (for good).
#include <vector>

#include "engine/core/Component.h"

class AudioSource;

class OffAllSounds : public Component {
public:
    static void Register();
    std::vector<AudioSource*> AllAudioSource;
    void OnEnable() override;
};
