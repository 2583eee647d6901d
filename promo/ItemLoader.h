#pragma once
// The fixed entries of the list widget on the same object. This build reads AndroidApps.
#include <vector>

#include "engine/core/Component.h"
#include "promo/ItemElement.h"

class ItemLoader : public Component {
public:
    static void Register();
    std::vector<ItemElement> AndroidApps;
    std::vector<ItemElement> IosApps;
};
