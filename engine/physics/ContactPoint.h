#pragma once
// One point where two solid colliders touch, as seen by the receiving object.
#include "engine/core/Math.h"

class Collider;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;           // from the other collider towards this one: the way this one is pushed out
    float separation = 0.0f;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};
