#pragma once
// Marks level items (no fields).
#include "engine/core/Component.h"

class LevelItems : public Component {
public:
    static void Register();
};
