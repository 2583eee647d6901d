/*
 * Answers overlap, closest-point and ray queries for placed boxes and spheres. Overlaps picks a
 * routine by the pair of types. A null contact asks for a plain yes or no, which for two boxes
 * takes the shorter BoxBoxTest; with a contact, BoxBox looks for the axis of least overlap to get
 * normal and depth. Box work relies on the three axes being unit length and perpendicular, since
 * ToLocal inverts the rotation with dot products alone. Nothing is kept between calls.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <limits>

namespace {
using Shape = ColliderShape;

Vector3 ToLocal(const Shape& b, Vector3 p) {
    Vector3 d = p - b.center;
    return {Vector3::Dot(d, b.axis[0]), Vector3::Dot(d, b.axis[1]), Vector3::Dot(d, b.axis[2])};
}

float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

float Half(const Shape& b, int i) { return Component(b.halfExtents, i); }

// Half the length of the box's projection on a unit axis.
float Projected(const Shape& b, Vector3 l) {
    // The absolute values pick the corner farthest along the axis, whichever way the box's own
    // axes point.
    return b.halfExtents.x * std::fabs(Vector3::Dot(b.axis[0], l)) +
           b.halfExtents.y * std::fabs(Vector3::Dot(b.axis[1], l)) +
           b.halfExtents.z * std::fabs(Vector3::Dot(b.axis[2], l));
}

// Separating axes in A's frame (the usual 15-axis form); the epsilon keeps near-parallel edge
// axes from reporting a false separation.
bool BoxBoxTest(const Shape& a, const Shape& b) {
    constexpr float kEps = 1e-5f;
    float R[3][3], AR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            AR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
    const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ea[i] + eb[0] * AR[i][0] + eb[1] * AR[i][1] + eb[2] * AR[i][2]) return false;
    // The offset is held in A's frame, so its length along B's axis j is rebuilt from column j of
    // R.
    for (int j = 0; j < 3; ++j)
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
            ea[0] * AR[0][j] + ea[1] * AR[1][j] + ea[2] * AR[2][j] + eb[j])
            return false;
    // The nine cross products of an A axis with a B axis. A box has no extent along the cross
    // product of its own edge, so just its other two half-sizes count. The axes are not
    // normalized: both sides of the comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * AR[i2][j] + ea[i2] * AR[i1][j];
            float rb = eb[j1] * AR[i][j2] + eb[j2] * AR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool BoxBox(const Shape& a, const Shape& b, Shape::Contact* c) {
    if (!c) return BoxBoxTest(a, b);
    Vector3 d = b.center - a.center;
    float best = std::numeric_limits<float>::max();
    Vector3 bestAxis = Vector3::up();
    bool bestIsFace = false;
    auto test = [&](Vector3 l, bool face) {
        float dist = Vector3::Dot(d, l);
        // How far the boxes must move apart along this axis: half-sizes of 1 with centres 1.5
        // apart overlap by 0.5. Negative means a gap, which ends the whole test.
        float overlap = Projected(a, l) + Projected(b, l) - std::fabs(dist);
        if (overlap < 0.0f) return false;
        // Prefer face normals over edge normals of nearly the same depth: resting contacts stay steady.
        bool better = face ? overlap < best : (overlap < best * 0.95f - 1e-4f) || (!bestIsFace && overlap < best);
        // With a face at depth 1.0, an edge axis must get below 0.9499 to replace it. Faces are
        // tested first so that this margin can apply.
        if (better) {
            best = overlap;
            // Flipped where needed so that the normal points from a to b.
            bestAxis = dist < 0.0f ? -l : l;
            bestIsFace = face;
        }
        return true;
    };
    for (const Vector3& l : a.axis)
        if (!test(l, true)) return false;
    for (const Vector3& l : b.axis)
        if (!test(l, true)) return false;
    for (const Vector3& u : a.axis)
        for (const Vector3& v : b.axis) {
            Vector3 l = Vector3::Cross(u, v);
            float len = l.magnitude();
            if (len < 1e-4f) continue;  // parallel edges: the face axes already decide
            // Unit length makes the overlap a true distance, comparable with those of the face
            // axes.
            if (!test(l / len, false)) return false;
        }
    if (c) {
        c->normal = bestAxis;
        c->depth = best;
        // One representative point, halfway between each box's nearest point to the other's
        // centre.
        c->point = (a.ClosestPoint(b.center) + b.ClosestPoint(a.center)) * 0.5f;
    }
    return true;
}

// Normal from the box to the sphere.
bool BoxSphere(const Shape& box, const Shape& s, Shape::Contact* c) {
    Vector3 q = box.ClosestPoint(s.center);
    Vector3 d = s.center - q;
    float dist2 = d.sqrMagnitude();
    if (dist2 > s.radius * s.radius) return false;
    if (!c) return true;
    float dist = std::sqrt(dist2);
    // Any smaller distance gives no usable direction, so a centre inside the box or on its surface
    // is handled below.
    if (dist > 1e-6f) {
        c->normal = d / dist;
        c->depth = s.radius - dist;
        c->point = q;
        return true;
    }
    // The centre is inside the box: leave through the nearest face.
    Vector3 local = ToLocal(box, s.center);
    int face = 0;
    float room = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // Distance from the centre to the nearer of the two faces on this axis.
        float r = Half(box, i) - std::fabs(Component(local, i));
        if (r < room) {
            room = r;
            face = i;
        }
    }
    c->normal = box.axis[face] * (Component(local, face) < 0.0f ? -1.0f : 1.0f);
    // The sphere must travel to the face and then its whole radius. In a box of half-size 1, a
    // sphere of radius 0.5 at 0.8 has room 0.2 and depth 0.7, which puts its centre at 1.5.
    c->depth = s.radius + room;
    c->point = s.center + c->normal * room;
    return true;
}

bool SphereSphere(const Shape& a, const Shape& b, Shape::Contact* c) {
    Vector3 d = b.center - a.center;
    float r = a.radius + b.radius;
    float dist2 = d.sqrMagnitude();
    if (dist2 > r * r) return false;
    if (c) {
        float dist = std::sqrt(dist2);
        // Coincident centres have no direction between them, so up stands in.
        c->normal = dist > 1e-6f ? d / dist : Vector3::up();
        c->depth = r - dist;
        // The middle of the overlap: radii of 1 with centres 1.5 apart give depth 0.5 and a point
        // 0.75 from a's centre.
        c->point = a.center + c->normal * (a.radius - c->depth * 0.5f);
    }
    return true;
}
}  // namespace

Bounds ColliderShape::bounds() const {
    if (type == Type::Sphere) return Bounds(center, Vector3{radius, radius, radius} * 2.0f);
    // Sums each box axis's absolute reach along the world axes: half-sizes of 1 turned 45 degrees
    // about up reach about 1.414 in x and z.
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
        e.x += std::fabs(axis[i].x) * Half(*this, i);
        e.y += std::fabs(axis[i].y) * Half(*this, i);
        e.z += std::fabs(axis[i].z) * Half(*this, i);
    }
    Bounds b;
    b.center = center;
    b.extents = e;
    return b;
}

Vector3 ColliderShape::ClosestPoint(Vector3 p) const {
    if (type == Type::Sphere) {
        Vector3 d = p - center;
        float m = d.magnitude();
        // The inside check also keeps a point at the centre from dividing by zero.
        return m <= radius ? p : center + d * (radius / m);
    }
    Vector3 local = ToLocal(*this, p);
    return center + axis[0] * std::clamp(local.x, -halfExtents.x, halfExtents.x) +
           axis[1] * std::clamp(local.y, -halfExtents.y, halfExtents.y) +
           axis[2] * std::clamp(local.z, -halfExtents.z, halfExtents.z);
}

bool ColliderShape::Overlaps(const ColliderShape& o, Contact* c) const {
    if (type == Type::Box && o.type == Type::Box) return BoxBox(*this, o, c);
    if (type == Type::Sphere && o.type == Type::Sphere) return SphereSphere(*this, o, c);
    if (type == Type::Box) return BoxSphere(*this, o, c);
    // BoxSphere takes the box first, so the shapes are swapped here and the normal is turned back
    // afterwards.
    if (!BoxSphere(o, *this, c)) return false;
    if (c) c->normal = -c->normal;
    return true;
}

// The direction must be unit length: the sphere's quadratic leaves out its squared length, and t
// is returned as a distance. The outputs are written only on a hit.
bool ColliderShape::Raycast(Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) const {
    if (type == Type::Sphere) {
        Vector3 m = origin - center;
        float c = m.sqrMagnitude() - radius * radius;
        if (c <= 0.0f) return false;
        float b = Vector3::Dot(m, dir);
        // The origin is outside by now, so a ray heading away from the centre cannot hit.
        if (b > 0.0f) return false;
        float disc = b * b - c;
        if (disc < 0.0f) return false;
        // The smaller root is the entry point. Radius 1 seen from 5 away gives b = -5, c = 24, a
        // root of 1 and t = 4.
        float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = t;
        normal = (origin + dir * t - center).normalized();
        return true;
    }
    Vector3 o = ToLocal(*this, origin);
    Vector3 d{Vector3::Dot(dir, axis[0]), Vector3::Dot(dir, axis[1]), Vector3::Dot(dir, axis[2])};
    // The ray is cut down to the stretch lying between both faces of every axis. Starting at
    // maxDistance makes a box that is too far away fail the same check as a sideways miss.
    float tMin = 0.0f, tMax = maxDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float oi = Component(o, i), di = Component(d, i), h = Half(*this, i);
        if (std::fabs(oi) > h) inside = false;
        // A ray parallel to these faces never crosses them: it either misses outright or is not
        // limited by this axis, and the division is avoided.
        if (std::fabs(di) < 1e-9f) {
            if (std::fabs(oi) > h) return false;
            continue;
        }
        float t1 = (-h - oi) / di, t2 = (h - oi) / di;
        float sign = -1.0f;
        // Heading down the axis, the ray meets the positive face first, so the crossings swap and
        // the normal's sign flips.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The last face entered is where the ray meets the box, so the largest entry decides the
        // normal.
        if (t1 > tMin) {
            tMin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // A start inside or on the surface is no hit; the axis check also guards the index below.
    if (inside || enterAxis < 0) return false;
    distance = tMin;
    normal = axis[enterAxis] * enterSign;
    return true;
}
