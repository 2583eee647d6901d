#pragma once
// Solid-colour scanline filling into a PixelBuffer. Pixel centres are at +0.5 and spans follow the
// top-left rule, so triangles sharing an edge leave no gap and paint no pixel twice.
#include <cstdint>

class PixelBuffer;

// How a textured triangle paints: the texture (power-of-two sides), the light on it per channel
// (256 = as the texture is), and the fog laid over it.
struct TextureFill {
    const uint32_t* texels = nullptr;
    int width = 1, height = 1;
    uint32_t mulR = 256, mulG = 256, mulB = 256;
    uint32_t fogColor = 0;
    uint32_t fogAlpha = 0;  // 0..255
};

class Rasterizer {
public:
    // alpha 255 overwrites; lower values blend the colour over what is there.
    static void FillTriangle(PixelBuffer& buf, const float* xy, uint32_t color, uint8_t alpha = 255);
    // With a depth test: w holds 1 / view depth per corner; a pixel is painted where it is nearer
    // than what the depth buffer holds (painting order alone gets touching boxes wrong).
    static void FillTriangleDepth(PixelBuffer& buf, const float* xy, const float* w, uint32_t color, uint8_t alpha);
    // Perspective-correct texturing: uw and vw hold u / depth and v / depth per corner (u and v in
    // repeats of the texture, any size: the texture wraps).
    static void FillTriangleTextured(PixelBuffer& buf, const float* xy, const float* w, const float* uw,
                                     const float* vw, const TextureFill& tex, uint8_t alpha);
    static void FillRect(PixelBuffer& buf, int x0, int y0, int x1, int y1, uint32_t color, uint8_t alpha = 255);
    static uint32_t Blend(uint32_t dst, uint32_t src, uint32_t alpha);
};
