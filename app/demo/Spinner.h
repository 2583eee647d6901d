#pragma once
// Demo: turns its object at a steady rate.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Spinner : public Component {
public:
    Vector3 degreesPerSecond{0, 90, 0};
    void Update() override;
    void Reverse();
    void SetSpeed(float yDegreesPerSecond);
};
