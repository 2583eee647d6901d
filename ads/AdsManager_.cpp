/*
 * Registers the marker under the name "AdsManager_" and adds nothing else.
 */
#include "ads/AdsManager_.h"

#include "engine/serialization/ComponentRegistry.h"

void AdsManager_::Register() { ComponentRegistry::Register<AdsManager_>("AdsManager_"); }
