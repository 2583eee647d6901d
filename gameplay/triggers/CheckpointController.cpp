/*
 * Walks a list of checkpoints one at a time. Start hides them all and makes the first current; its
 * event then leads to OnCurrentTaken, which advances CheckpointId and has SetCurrent release the
 * taken checkpoint before it listens to the next and shows it.
 */
#include "gameplay/triggers/CheckpointController.h"

#include "common/Show.h"
#include "common/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/triggers/Checkpoint.h"

void CheckpointController::Register() {
    ComponentRegistry::Register<CheckpointController>("CheckpointController")
        .Field("CheckpointsList", &CheckpointController::CheckpointsList)
        .Field("CurrentCheckpoint", &CheckpointController::CurrentCheckpoint)
        .Field("CheckpointId", &CheckpointController::CheckpointId)
        .Method("TurnOff", &CheckpointController::TurnOff)
        .Method("manageCheckpoint", &CheckpointController::manageCheckpoint);
}

void CheckpointController::Start() {
    if (CheckpointsList.empty()) return;
    for (const Ref<Checkpoint>& c : CheckpointsList) Show(c, false);
    CheckpointId = 0;
    SetCurrent(CheckpointsList[0]);
}

void CheckpointController::SetCurrent(Checkpoint* next) {
    // The old listener has to go before listener_ is overwritten below, since its id is needed to
    // remove it.
    if (CurrentCheckpoint) ReleaseCurrent();
    CurrentCheckpoint = next;
    if (!next) return;
    listener_ = next->CheckpointActivated.AddListener([this] { OnCurrentTaken(); }, this);
    next->gameObject->SetActive(true);
}

// With three checkpoints, taking the first two moves the id to 1 and 2. Taking the third makes it
// 3, past the end, so that checkpoint is released and none follows.
void CheckpointController::OnCurrentTaken() {
    ++CheckpointId;
    if (CheckpointId < static_cast<int>(CheckpointsList.size()))
        SetCurrent(CheckpointsList[CheckpointId]);
    else if (CurrentCheckpoint)
        ReleaseCurrent();
}

// Needs a current checkpoint; both callers test for one first.
void CheckpointController::ReleaseCurrent() {
    onCheckpointTaken.Invoke();
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->checkpointSound);
    Checkpoint* current = CurrentCheckpoint;
    current->gameObject->SetActive(false);
    current->CheckpointActivated.RemoveListener(listener_);
    listener_ = 0;
}

void CheckpointController::TurnOff() { Show(CurrentCheckpoint, false); }

void CheckpointController::manageCheckpoint() {
    // Emptied first so that running it twice leaves no duplicates; children without a Checkpoint
    // are passed over.
    CheckpointsList.clear();
    for (Transform* child : transform->children())
        if (auto* c = child->gameObject->GetComponent<Checkpoint>()) CheckpointsList.push_back(c);
}
