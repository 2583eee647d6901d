#pragma once
// What a row of the more-games list shows, and what a tap on it does.
#include <functional>
#include <string>

#include "engine/ui/Sprite.h"

struct ItemContainer {
    Sprite sprite;
    std::string appName;
    std::function<void()> btnAction;
};
