/*
 * Renders the sun's depth into a texture and supplies the matrices for drawing and for looking it
 * up. Begin sets up the light's view and leaves its framebuffer and viewport bound, so the caller
 * draws the casters next and then restores its own. TextureMatrix is meaningful only after Begin.
 */
#include "app/desktop/ShadowMap.h"

#include <cmath>

#include "app/desktop/Gl.h"

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::Begin(int size, Vector3 center, float radius, Vector3 sunDirection) {
    // Storage is remade only for a new size; the texture and framebuffer names are kept.
    if (size != size_) {
        if (!texture_) glGenTextures(1, &texture_);
        if (!fbo_) glGenFramebuffers(1, &fbo_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes sampler2DShadow return a comparison result, not a raw depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        size_ = size;
    }
    Vector3 forward = sunDirection.normalized();
    // With the sun almost straight overhead, the cross product with world up would shrink towards
    // zero.
    Vector3 up = std::fabs(forward.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    Vector3 right = Vector3::Cross(up, forward).normalized();
    up = Vector3::Cross(forward, right);
    // Snapped to the texel grid across the light.
    const float texelWorld = 2.0f * radius / static_cast<float>(size);
    // With radius 50 and size 1000 a texel is 0.1 units, so 3.27 becomes 3.2.
    float x = std::floor(Vector3::Dot(center, right) / texelWorld) * texelWorld;
    float y = std::floor(Vector3::Dot(center, up) / texelWorld) * texelWorld;
    float z = Vector3::Dot(center, forward);
    Vector3 snapped = right * x + up * y + forward * z;
    const float reach = radius * 3.0f + 60.0f;  // tall things beside the square still cast into it
    Vector3 eye = snapped - forward * reach;
    viewProj_ = Mat4::Ortho(radius, radius, 0.0f, reach * 2.0f) * Mat4::View(eye, right, up, forward);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

Mat4 ShadowMap::TextureMatrix() const {
    Mat4 bias;
    // Maps each axis from -1..1 to 0..1 as 0.5 * v + 0.5.
    for (int i = 0; i < 3; ++i) {
        bias.at(i, i) = 0.5f;
        bias.at(i, 3) = 0.5f;
    }
    return bias * viewProj_;
}
