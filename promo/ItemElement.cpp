/*
 * Maps the fields of one fixed list entry to their serialized names.
 */
#include "promo/ItemElement.h"

#include "engine/serialization/ComponentRegistry.h"

void ItemElement::Fields(RecordRegistrar<ItemElement>& r) {
    r.Field("AppIcon", &ItemElement::AppIcon)
        .Field("AppName", &ItemElement::AppName)
        .Field("AppId", &ItemElement::AppId);
}
