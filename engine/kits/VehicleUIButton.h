#pragma once
// An on-screen button of the vehicle kit: `pressing` is true while it is held (by the pointer or
// by a key mapping that sets it).
#include "engine/core/Component.h"

class VehicleUIButton : public Component {
public:
    bool pressing = false;
    void Press() { pressing = true; }
    void Release() { pressing = false; }
};
