#pragma once
// Marks a level template (no fields).
#include "engine/core/Component.h"

class LevelData : public Component {
public:
    static void Register();
};
