#pragma once
// Turns its object round its Y axis at a steady rate on real time: a showroom stand.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Turntable : public Component {
public:
    float degreesPerSecond = 15.0f;
    void Awake() override;
    void Update() override;

private:
    // Kept here: angles read back from the rotation would flip past 90 degrees.
    Vector3 euler_;
};
