/*
 * Collects the sources anew on each enable, so ones added below the object since the last time are
 * silenced too.
 */
#include "menus/OffAllSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

void OffAllSounds::Register() { ComponentRegistry::Register<OffAllSounds>("OffAllSounds"); }

void OffAllSounds::OnEnable() {
    AllAudioSource = gameObject->GetComponentsInChildren<AudioSource>(true);
    for (AudioSource* s : AllAudioSource) s->volume = 0.0f;
}
