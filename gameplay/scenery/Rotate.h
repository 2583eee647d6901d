#pragma once
// Spins its object about the vertical at 100 degrees a second (windmills, beacons, signs).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rotate : public Component {
public:
    static void Register();

    Vector3 angle;

    void Start() override;
    void Update() override;
};
