/*
 * Registers the field-less level marker under the name LevelData.
 */
#include "gameplay/driving/LevelData.h"

#include "engine/serialization/ComponentRegistry.h"

void LevelData::Register() { ComponentRegistry::Register<LevelData>("LevelData"); }
