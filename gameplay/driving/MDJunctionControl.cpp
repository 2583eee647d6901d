/*
 * Registers the junction flag and its Toggle; TrainCarManager::OnCPReached reads the flag when a
 * mover arrives.
 */
#include "gameplay/driving/MDJunctionControl.h"

#include "engine/serialization/ComponentRegistry.h"

void MDJunctionControl::Register() {
    ComponentRegistry::Register<MDJunctionControl>("MDJunctionControl")
        .Field("UseJunction", &MDJunctionControl::UseJunction)
        .Method("Toggle", &MDJunctionControl::Toggle);
}
