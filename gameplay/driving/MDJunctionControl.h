#pragma once
// Junction switch on a track's control point: when UseJunction is true a car reaching the point
// turns onto the connected track.
#include "engine/core/Component.h"

class MDJunctionControl : public Component {
public:
    static void Register();
    bool UseJunction = false;
    void Toggle() { UseJunction = !UseJunction; }
};
