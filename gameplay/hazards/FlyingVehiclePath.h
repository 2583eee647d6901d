#pragma once
// How a flying vehicle flies once it is shown: through its points (in its parent's axes) at
// `speed`, nose first, then on along the last leg until `lifetime` runs out and it hides. The
// points are set so that it crosses the line low at a place ahead of the zone that released it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FlyingVehiclePath : public Component {
public:
    static void Register();

    std::vector<Vector3> points;
    float speed = 20.0f;
    float lifetime = 30.0f;

    void OnEnable() override;
    void Update() override;

private:
    size_t next_ = 1;
    float age_ = 0;
};
