#pragma once
// Demo: moves its object back and forth between two points.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Shuttle : public Component {
public:
    Vector3 from;
    Vector3 to{0, 0, 10};
    float period = 4.0f;  // seconds for a round trip
    void Update() override;
};
