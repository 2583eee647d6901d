/*
 * Builds a world-space sphere, for which rotation does not matter.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

ColliderShape SphereCollider::BuildShape(Vector3 worldCenter, Quaternion, Vector3 lossyScale) const {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.center = worldCenter;
    // The largest axis wins: radius 0.5 under scale (1, -3, 2) becomes 1.5.
    float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    s.radius = std::fabs(radius) * scale;
    return s;
}
