#pragma once
// One checkpoint of a chain: tells its listeners when the train passes through it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Checkpoint : public Component {
public:
    static void Register();

    Event<> CheckpointActivated;

    void OnTriggerEnter(Collider& other) override;
};
