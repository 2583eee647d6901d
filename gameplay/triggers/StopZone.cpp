/*
 * Registers the arrival reference so that a scene can set it.
 */
#include "gameplay/triggers/StopZone.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

void StopZone::Register() { ComponentRegistry::Register<StopZone>("StopZone").Field("arrival", &StopZone::arrival); }
