#pragma once
// A camera that circles a target at a set distance and elevation, looking at it. It runs in
// LateUpdate, after the target has moved; when enabled it picks up the turn from where the camera
// stands, so switching to it from another rig does not jump sideways.
#include "engine/core/Component.h"

class Transform;

class OrbitCamera : public Component {
public:
    Ref<Transform> target;
    float distance = 20.0f;
    float pitch = 20.0f;       // degrees above the target's horizon
    float orbitSpeed = 15.0f;  // degrees per second around the vertical
    float yaw = 0.0f;          // current angle around the target (state)

    void OnEnable() override;
    void LateUpdate() override;
    // Turns by a drag (degrees), for scenes that steer the orbit by hand.
    void Orbit(float yawDegrees, float pitchDegrees);

private:
    void Place();
};
