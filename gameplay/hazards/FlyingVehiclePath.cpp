/*
 * Moves an object along a list of points at constant speed, turning it to face its heading.
 * Enabling it restarts the flight from the first point, and it deactivates itself when its
 * lifetime ends.
 */
#include "gameplay/hazards/FlyingVehiclePath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"

void FlyingVehiclePath::Register() {
    ComponentRegistry::Register<FlyingVehiclePath>("FlyingVehiclePath")
        .Field("points", &FlyingVehiclePath::points)
        .Field("speed", &FlyingVehiclePath::speed)
        .Field("lifetime", &FlyingVehiclePath::lifetime);
}

void FlyingVehiclePath::OnEnable() {
    age_ = 0;
    next_ = 1;
    if (!points.empty()) transform->localPosition = points[0];
}

void FlyingVehiclePath::Update() {
    age_ += Time::deltaTime;
    if (age_ >= lifetime) {
        gameObject->SetActive(false);
        return;
    }
    if (points.size() < 2) return;
    Vector3 pos = transform->localPosition;
    float step = speed * Time::deltaTime;
    Vector3 dir;
    // One frame may pass several points. With a step of 2 and 0.5 left to the next point, it moves
    // 0.5, then spends 1.5 on the following leg.
    while (step > 0) {
        // Past the last point it keeps the last leg's heading.
        Vector3 target = next_ < points.size() ? points[next_]
                                               : pos + (points.back() - points[points.size() - 2]).normalized() * step;
        Vector3 d = target - pos;
        float len = d.magnitude();
        // Coinciding points are skipped, which avoids a division by zero; past the last point
        // there is nothing to skip to, so the loop must end.
        if (len < 1e-5f) {
            if (next_ < points.size())
                ++next_;
            else
                break;
            continue;
        }
        dir = d / len;
        if (len <= step && next_ < points.size()) {
            pos = target;
            step -= len;
            ++next_;
        } else {
            pos = pos + dir * step;
            step = 0;
        }
    }
    transform->localPosition = pos;
    if (dir.sqrMagnitude() > 0) {
        // The heading is in the parent's axes, but the rotation is set in world space.
        Transform* parent = transform->parent();
        Vector3 worldDir = parent ? parent->TransformDirection(dir) : dir;
        transform->SetRotation(Quaternion::LookRotation(worldDir));
    }
}
