#pragma once
// The usual "smooth follow" camera rig: stays `distance` behind and `height` above its target,
// easing its height and its turn around the target, and looks at the target. Runs in LateUpdate,
// after the target has moved.
#include "engine/core/Component.h"

class Transform;

class SmoothFollow : public Component {
public:
    Ref<Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;    // per second; 0 freezes the height
    float rotationDamping = 3.0f;  // per second; 0 freezes the angle around the target

    void LateUpdate() override;
    // Jumps to the resting place behind the target at once (e.g. after changing target).
    void SnapToTarget();

private:
    void Follow(float heightStep, float rotationStep);
};
