#pragma once
// What the renderer's files share: the per-frame view and the colour helpers.
#include <cstdint>

#include "app/desktop/PixelBuffer.h"
#include "app/desktop/SceneRenderer.h"
#include "engine/core/Math.h"

struct SceneRenderer::View {
    Affine worldToView;
    Vector3 camPos, right, up, forward;
    float focal = 1, cx = 0, cy = 0, W = 1, H = 1;
    float nearZ = 0.3f, maxZ = 1000.0f;
    float tanX = 1, tanY = 1;
    Vector3 toSun;  // in view space, unit
    float ambient = 0.4f, sun = 0.6f;
    bool fog = false;
    float fogStart = 0, fogInvRange = 0;
    Color fogColor;
    float FogAt(float z) const { return fog ? Mathf::Clamp01((z - fogStart) * fogInvRange) : 0.0f; }
};

namespace scene_render {
constexpr float kTextureDistance = 220.0f;

inline Color Shade(Color base, float light) { return {base.r * light, base.g * light, base.b * light, base.a}; }

inline Color Fogged(Color c, const Color& fog, float f) {
    return {c.r + (fog.r - c.r) * f, c.g + (fog.g - c.g) * f, c.b + (fog.b - c.b) * f, c.a};
}

inline uint32_t ShadeTexel(uint32_t c, float light, const Color& fog, float f) {
    Color t{((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f};
    return PixelBuffer::Pack(Fogged(Shade(t, light), fog, f));
}

// floor() for the ground's tile index without a library call per pixel.
inline int FloorToInt(float v) {
    int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}
}  // namespace scene_render
