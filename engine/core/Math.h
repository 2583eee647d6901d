/*
 * Plain value types and stateless functions that return new values, so calls can come in any
 * order. The clamped Lerps of the scalars, vectors and colours pass t through Mathf::Clamp01
 * first, while the LerpUnclamped forms let t run past either end. operator== on these types
 * compares components exactly; where rounding matters, compare floats with Mathf::Approximately.
 * Angles cross the Quaternion interface in degrees, so Deg2Rad is needed before the standard
 * trigonometric functions.
 */
#pragma once
// Vectors, quaternions, colours and scalar helpers. Left-handed: X right, Y up, Z forward.
// Euler angles are degrees, applied Z, then X, then Y.
#include <cmath>

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
// Tests lo first, so with lo above hi a value under lo still gives lo. NaN fails both comparisons
// and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works on a falling range: a = 10, b = 0, v = 4 gives -6 / -10 = 0.6. Equal ends return 0
// instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Snaps to target once the gap fits in maxDelta, so it never overshoots: from 0 to 10 by 3 goes 3,
// 6, 9, 10. A negative maxDelta moves away from the target.
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// floor, unlike truncation, wraps negatives upwards: t = -1, length = 4 gives -1 + 4 = 3. The
// Clamp catches rounding that lands just outside the range. length must not be zero, as it is the
// divisor.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a period of twice the length into a triangle wave: with length 3, t = 4 stays 4 within the
// period of 6 and gives 3 - |4 - 3| = 2.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The tolerance grows with the larger operand but not below 1e-5: near 1000 it is about 0.01, and
// near zero it stays 1e-5, so tiny values count as equal to zero.
inline bool Approximately(float a, float b) {
    return std::fabs(a - b) < 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}
// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4), as the game's read-outs expect.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }
inline float Round(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v))); }
// Zero counts as positive, so the result is never 0 and can be used as a direction factor.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// a + b, held at the int range instead of overflowing (counters read from saves can be anything).
inline int SaturatingAdd(int a, int b) {
    int out;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which end was passed. The minimum is written as -max - 1 because its magnitude does not fit
    // in an int.
    return b > 0 ? __INT_MAX__ : -__INT_MAX__ - 1;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const Vector3&) const = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors no longer than Epsilon give the zero vector instead of a huge or undefined quotient,
    // so callers cannot count on a result of length 1.
    Vector3 normalized() const {
        float m = magnitude();
        return m > Mathf::Epsilon ? *this / m : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the operands flips the sign. Cross(up, forward) gives right: x
    // = 1 * 1 - 0 * 0 = 1, the others 0.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Steps along the straight line, not per axis: from zero towards (3, 4, 0) by 2, the distance
    // is 5 and the result (1.2, 1.6, 0). The Epsilon test keeps d / m from dividing by zero when
    // maxDelta is negative.
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        return (m <= maxDelta || m < Mathf::Epsilon) ? target : cur + d / m * maxDelta;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
    // w starts at 1, so a default Quaternion is the identity rotation; all zeros would not be a
    // rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Hamilton product. It is not commutative: swapping the operands flips the sign of the cross
    // terms, so keep the order when composing rotations.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion&) const = default;
    Quaternion normalized() const;
    Vector3 eulerAngles() const;  // degrees in [0, 360)
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Negates only the vector part, which is the inverse only for a unit quaternion; normalise
    // others first.
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // q and -q are the same rotation, so a negative result means that negating one operand gives
    // the shorter arc between them.
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    // Scales alpha as well and does not clamp: white() * 0.5f is half transparent, and factors
    // above 1 leave the 0 to 1 range.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    // Alpha is 0 here, whereas a default Color is opaque black.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};
