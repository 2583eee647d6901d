#pragma once
// The car kit's chase camera: `distance` behind and `height` above its target, looking at it,
// eased towards that place each frame. Effects may pull it back by changing the distance.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Transform;

class VehicleCamera : public Component {
public:
    Ref<Transform> target;
    float distance = 6.0f;
    float height = 2.5f;
    float damping = 5.0f;  // per second

    void LateUpdate() override;
};
