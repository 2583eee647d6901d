/*
 * Builds rotations from an axis, Euler angles or a view direction, applies them to vectors, turns
 * them back into angles and blends them. Callers pass and receive degrees, while the quaternions
 * hold half angles. Euler and eulerAngles share the order Y * X * Z, so a change to one needs the
 * same change in the other.
 */
#include "engine/core/Math.h"

#include <algorithm>

// Needs a unit quaternion. For 90 degrees about Y, q is (0, 0.707, 0) and w is 0.707: (0, 0, 1)
// gives t = (1.414, 0, 0) and the result (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no direction to keep, and dividing by it would blow up.
    if (m < Mathf::Epsilon) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Z first, then X, then Y: q = qY * qX * qZ.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries for R = Ry * Rx * Rz.
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // row 1, col 2
    // Rounding can push the value just past 1, where asin returns NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Near a pitch of 90 degrees all four entries below shrink towards zero and atan2 would return
    // noise. The limit corresponds to about 89.7 degrees.
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: put all of the roll into yaw.
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. Differences below roughly 0.16
    // degrees are reported as 0.
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < Mathf::Epsilon) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // If up is parallel to f the cross product vanishes, so the forward axis stands in for up. If
    // f lies along that axis too, right is used.
    if (r.sqrMagnitude() < Mathf::Epsilon) r = Vector3::Cross(Vector3::forward(), f).normalized();
    if (r.sqrMagnitude() < Mathf::Epsilon) r = Vector3::right();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is large enough to divide by. A half turn
    // about Y has the diagonal -1, 1, -1: the trace is -1, the third branch gives s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = b0;
    float d = Dot(a, b);
    if (d < 0) {
        // -b is the same rotation as b, and the flip makes the blend take the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) is close to zero, so the division below would lose
    // precision.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    // A straight blend cuts inside the unit sphere: halfway between two quaternions with dot 0 the
    // length is 0.707, so the result is normalized.
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                      a.w + (b.w * sign - a.w) * t}
        .normalized();
}
