/*
 * Registers the marker under its own name and adds nothing else.
 */
#include "ads/DestroyBannerOnenable.h"

#include "engine/serialization/ComponentRegistry.h"

void DestroyBannerOnenable::Register() { ComponentRegistry::Register<DestroyBannerOnenable>("DestroyBannerOnenable"); }
