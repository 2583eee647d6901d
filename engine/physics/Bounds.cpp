/*
 * Does box arithmetic on a centre and half-sizes. The tests compare centre distances with extents
 * on each axis, faces included, while growing and clamping work from the min and max corners.
 */
#include "engine/physics/Bounds.h"

#include <algorithm>

Bounds Bounds::FromMinMax(Vector3 mn, Vector3 mx) {
    Bounds b;
    b.center = (mn + mx) * 0.5f;
    b.extents = (mx - mn) * 0.5f;
    return b;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 d = p - center;
    return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 d = o.center - center;
    return std::fabs(d.x) <= extents.x + o.extents.x && std::fabs(d.y) <= extents.y + o.extents.y &&
           std::fabs(d.z) <= extents.z + o.extents.z;
}

// There is no empty state: the current box stays part of the result, so start from the first
// point, not from a default box.
void Bounds::Encapsulate(Vector3 p) {
    Vector3 mn = min(), mx = max();
    *this = FromMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                       {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
}

void Bounds::Encapsulate(const Bounds& o) {
    Encapsulate(o.min());
    Encapsulate(o.max());
}

void Bounds::Expand(float amount) {
    // The amount is the growth in full size: 2 moves each face out by 1.
    float h = amount * 0.5f;
    extents += Vector3{h, h, h};
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y), std::clamp(p.z, mn.z, mx.z)};
}
