#pragma once
// A chain of checkpoints taken in order: only the current one shows, and taking it moves on to
// the next. Every taken checkpoint raises onCheckpointTaken once.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class Checkpoint;

class CheckpointController : public Component {
public:
    static void Register();
    static inline RunStatic<Event<>> onCheckpointTaken;

    std::vector<Ref<Checkpoint>> CheckpointsList;
    Ref<Checkpoint> CurrentCheckpoint;
    int CheckpointId = 0;

    void Start() override;

    void TurnOff();
    // For authoring: the list becomes the checkpoints of this object's children, in child order.
    void manageCheckpoint();

private:
    void SetCurrent(Checkpoint* next);
    void OnCurrentTaken();
    // Raises the event, plays the sound, hides the current checkpoint and stops listening to it.
    void ReleaseCurrent();
    uint32_t listener_ = 0;
};
