#pragma once
// A turntable: the target spins by itself, or follows a horizontal drag, and the camera rig eases
// towards the target's rotation.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Transform;

class CamRotate : public Component {
public:
    static void Register();

    Ref<Transform> camObj;
    Ref<Transform> target;
    float speed = 20.0f;  // degrees per second of the spin
    Vector3 prevPos;

    void Update() override;
};
