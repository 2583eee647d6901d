/*
 * Registers a level's objective list under its serialized name.
 */
#include "gameplay/objectives/Level.h"

#include "engine/serialization/ComponentRegistry.h"

void Level::Fields(RecordRegistrar<Level>& r) { r.Field("All", &Level::All); }
