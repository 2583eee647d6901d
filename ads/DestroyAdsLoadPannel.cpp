/*
 * Destroys the whole object, not just this component, so a later show needs a new copy.
 */
#include "ads/DestroyAdsLoadPannel.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

void DestroyAdsLoadPannel::Register() { ComponentRegistry::Register<DestroyAdsLoadPannel>("DestroyAdsLoadPannel"); }

void DestroyAdsLoadPannel::OnEnable() { Destroy(gameObject, 0.3f); }
