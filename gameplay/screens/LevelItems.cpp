/*
 * Registers a component without fields or behaviour of its own.
 */
#include "gameplay/screens/LevelItems.h"

#include "engine/serialization/ComponentRegistry.h"

void LevelItems::Register() { ComponentRegistry::Register<LevelItems>("LevelItems"); }
