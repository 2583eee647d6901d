/*
 * Registers the component and exposes both platform lists under their serialized names.
 */
#include "promo/ItemLoader.h"

#include "engine/serialization/ComponentRegistry.h"

void ItemLoader::Register() {
    ComponentRegistry::Register<ItemLoader>("ItemLoader")
        .Field("AndroidApps", &ItemLoader::AndroidApps)
        .Field("IosApps", &ItemLoader::IosApps);
}
