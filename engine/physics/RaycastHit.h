#pragma once
// The nearest collider a ray met.
#include "engine/core/Math.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    Transform* transform = nullptr;  // the body's transform when there is one, else the collider's
};
