/*
 * Ties audio to the engine's frame loop, advancing sources by unscaled time so that slowing or
 * pausing game time does not slow playback.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
class AudioSystem : public EngineSystem {
public:
    void BeginFrame() override {
        for (AudioSource* s : AudioSource::All()) s->Advance(Time::unscaledDeltaTime);
    }
    void Reset() override { AudioListener::Reset(); }
};
}  // namespace

void Audio::Install() {
    static AudioSystem system;
    Engine::AddSystem(&system);
}
