#pragma once
// A fixed entry of the list widget, set on its object: shown before any catalogue is available.
#include <string>

#include "engine/serialization/RecordFwd.h"
#include "engine/ui/Sprite.h"

struct ItemElement {
    Sprite AppIcon;
    std::string AppName;
    std::string AppId;

    static void Fields(RecordRegistrar<ItemElement>& r);
};
