#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include "engine/core/Math.h"

class Bounds {
public:
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    Vector3 center;
    Vector3 extents;  // half the size

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 point) const;
    // Touching counts as intersecting.
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount);
    Vector3 ClosestPoint(Vector3 point) const;
};
