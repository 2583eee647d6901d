/*
 * Turns the box's size and a world pose into an oriented ColliderShape with the rotated unit
 * vectors as its axes.
 */
#include "engine/physics/BoxCollider.h"

ColliderShape BoxCollider::BuildShape(Vector3 worldCenter, Quaternion rotation, Vector3 lossyScale) const {
    ColliderShape s;
    s.type = ColliderShape::Type::Box;
    s.center = worldCenter;
    s.axis[0] = rotation * Vector3::right();
    s.axis[1] = rotation * Vector3::up();
    s.axis[2] = rotation * Vector3::forward();
    Vector3 h = Vector3::Scale(size, lossyScale) * 0.5f;
    // A mirroring scale makes a half-size negative; the shape tests need it non-negative.
    s.halfExtents = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
    auto onAxis = [](Vector3 a) {
        int zeros = (std::fabs(a.x) < 1e-6f) + (std::fabs(a.y) < 1e-6f) + (std::fabs(a.z) < 1e-6f);
        return zeros == 2;
    };
    // Quarter turns count as aligned too.
    s.aligned = onAxis(s.axis[0]) && onAxis(s.axis[1]) && onAxis(s.axis[2]);
    return s;
}
