#pragma once
// A collider's shape placed in world space: an oriented box or a sphere. The overlap test between
// two boxes is exact (separating axes), not a test of their axis-aligned bounds.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

struct ColliderShape {
    enum class Type : uint8_t { Box, Sphere };

    // How two overlapping shapes touch; the normal points from the first shape to the second.
    struct Contact {
        Vector3 normal;
        float depth = 0.0f;
        Vector3 point;
    };

    Type type = Type::Box;
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // box: unit axes
    Vector3 halfExtents;                                                      // box: along its axes
    float radius = 0.0f;                                                      // sphere
    bool aligned = false;  // a box along the world axes: its bounds are exact

    bool operator==(const ColliderShape&) const = default;

    Bounds bounds() const;
    // The nearest point of the shape; a point inside is its own answer.
    Vector3 ClosestPoint(Vector3 p) const;
    // Touching counts as overlapping.
    bool Overlaps(const ColliderShape& other, Contact* contact = nullptr) const;
    // A ray that starts inside the shape does not hit it (it would hit at distance 0 everywhere).
    bool Raycast(Vector3 origin, Vector3 unitDirection, float maxDistance, float& distance, Vector3& normal) const;
};
