#pragma once
// A 4 x 4 matrix in GL's column order, for placing meshes and projecting them.
#include "engine/core/Math.h"

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vector3 Point(Vector3 p) const;      // affine part only
    Vector3 Direction(Vector3 d) const;  // the 3 x 3 part
    float Determinant3() const;
    float MaxAxisLength() const;
    // The cofactors of the 3 x 3 part, signed by its determinant: normals through a scaled or
    // mirrored placement, three columns padded to vec4.
    void NormalMatrix(float out[12]) const;

    static Mat4 TRS(Vector3 pos, const Quaternion& rot, Vector3 scale);
    // World to view for a camera at `pos` looking along `forward` (view space: x right, y up,
    // z forward, as the world's left-handed axes).
    static Mat4 View(Vector3 pos, Vector3 right, Vector3 up, Vector3 forward);
    // View space to clip space; depth grows along +z.
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 Ortho(float halfWidth, float halfHeight, float nearZ, float farZ);
};
