/*
 * Raises its event and then plays the checkpoint sound when a collider tagged as the player
 * enters; others are ignored.
 */
#include "gameplay/triggers/Checkpoint.h"

#include "common/SoundManager.h"
#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"

void Checkpoint::Register() {
    ComponentRegistry::Register<Checkpoint>("Checkpoint")
        .Field("CheckpointActivated", &Checkpoint::CheckpointActivated);
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag(Tags::Player)) return;
    // Listeners run inside this call, so a CheckpointController has already deactivated this
    // object when the next line runs.
    CheckpointActivated.Invoke();
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->checkpointSound);
}
