#pragma once
// The sun's shadow map: depth seen along the sunlight over a square around a point near the
// camera (the train it follows). Its place moves in whole texels, so edges do not crawl as the
// train drives.
#include "app/desktop/Mat4.h"

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map for drawing, cleared; `radius`: half the side of the square covered.
    void Begin(int size, Vector3 center, float radius, Vector3 sunDirection);
    const Mat4& viewProj() const { return viewProj_; }
    Mat4 TextureMatrix() const;  // world to map coordinates (0..1) and depth (0..1)
    unsigned texture() const { return texture_; }
    float texel() const { return size_ > 0 ? 1.0f / static_cast<float>(size_) : 0.0f; }

private:
    unsigned fbo_ = 0, texture_ = 0;
    int size_ = 0;
    Mat4 viewProj_;
};
