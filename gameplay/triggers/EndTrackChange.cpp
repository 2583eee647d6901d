/*
 * Carries no data; TriggerObject recognises the zone by its tag.
 */
#include "gameplay/triggers/EndTrackChange.h"

#include "engine/serialization/ComponentRegistry.h"

void EndTrackChange::Register() { ComponentRegistry::Register<EndTrackChange>("EndTrackChange"); }
