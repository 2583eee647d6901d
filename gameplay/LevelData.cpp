/*
 * Ties the name "LevelData" to the class, chaining on no fields or methods.
 */
#include "gameplay/LevelData.h"

#include "engine/serialization/ComponentRegistry.h"

void LevelData::Register() { ComponentRegistry::Register<LevelData>("LevelData"); }
