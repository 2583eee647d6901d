/*
 * Builds the matrices that place meshes, turn the world into view space and project it to clip
 * space. Vectors are columns, so in a product the right-hand matrix acts first: projection * view
 * * placement. The static builders start from the identity that a default Mat4 holds and write
 * only the entries they need. Point and Direction leave out the bottom row, so a projection must
 * go through a shader or a division by w instead.
 */
#include "app/desktop/Mat4.h"

#include <algorithm>
#include <cmath>

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vector3 Mat4::Point(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Mat4::Direction(Vector3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

float Mat4::Determinant3() const {
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

// Squared lengths are compared, so only one root is taken; callers multiply a bounding radius by
// the result.
float Mat4::MaxAxisLength() const {
    float best = 0;
    for (int c = 0; c < 3; ++c) best = std::max(best, at(0, c) * at(0, c) + at(1, c) * at(1, c) + at(2, c) * at(2, c));
    return std::sqrt(best);
}

// Stepping rows and columns cyclically gives each minor its sign. Nothing is divided by the
// determinant, so a flattened axis yields no infinity, but the columns are not unit length: a
// uniform scale of 2 gives length 4.
void Mat4::NormalMatrix(float out[12]) const {
    const float s = Determinant3() < 0 ? -1.0f : 1.0f;
    auto a = [this](int r, int c) { return at(r, c); };
    // cof(r, c) = the signed minor; the cofactor matrix is det * inverse transpose.
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            int r0 = (r + 1) % 3, r1 = (r + 2) % 3, c0 = (c + 1) % 3, c1 = (c + 2) % 3;
            out[c * 4 + r] = s * (a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0));
        }
        out[c * 4 + 3] = 0;
    }
}

Mat4 Mat4::TRS(Vector3 pos, const Quaternion& rot, Vector3 scale) {
    Vector3 c[3] = {rot * Vector3{scale.x, 0, 0}, rot * Vector3{0, scale.y, 0}, rot * Vector3{0, 0, scale.z}};
    Mat4 r;
    for (int j = 0; j < 3; ++j) {
        r.at(0, j) = c[j].x;
        r.at(1, j) = c[j].y;
        r.at(2, j) = c[j].z;
    }
    r.at(0, 3) = pos.x;
    r.at(1, 3) = pos.y;
    r.at(2, 3) = pos.z;
    return r;
}

Mat4 Mat4::View(Vector3 pos, Vector3 right, Vector3 up, Vector3 forward) {
    Mat4 r;
    const Vector3 axes[3] = {right, up, forward};
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = axes[row].x;
        r.at(row, 1) = axes[row].y;
        r.at(row, 2) = axes[row].z;
        // Minus the camera's own coordinate on this axis, so that `pos` itself lands on the
        // origin.
        r.at(row, 3) = -Vector3::Dot(axes[row], pos);
    }
    return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    const float t = 1.0f / std::tan(fovYDeg * 0.5f * Mathf::Deg2Rad);
    Mat4 r;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    // With n = 1 and f = 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1 and z = 3 gives
    // 3 / 3 = 1. The planes must differ, or both divide by zero.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2.0f * f * n / (f - n);
    r.at(3, 2) = 1.0f;
    r.at(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::Ortho(float hw, float hh, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 1.0f / hw;
    r.at(1, 1) = 1.0f / hh;
    r.at(2, 2) = 2.0f / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}
