/*
 * Registers an objective's fields; serialized data must use the spelling AsociatedObjects.
 */
#include "gameplay/objectives/Objective.h"

#include "engine/serialization/ComponentRegistry.h"

void Objective::Fields(RecordRegistrar<Objective>& r) {
    r.Field("type", &Objective::type).Field("AsociatedObjects", &Objective::AsociatedObjects);
}
