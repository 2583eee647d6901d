#pragma once
// A 32-bit ARGB picture in memory: the 3D view and the UI are drawn into it, then it is shown
// through an SDL texture or written to a PNG.
#include <cstdint>
#include <string>
#include <vector>

struct Color;

class PixelBuffer {
public:
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom
    std::vector<float> depth;      // 1 / view depth of the 3D view's pixels; 0 is the sky

    void Resize(int w, int h);
    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    float* DepthRow(int y) { return depth.data() + static_cast<size_t>(y) * width; }
    void ClearDepth();
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Writes a PNG; false with a log line when the file cannot be written.
    bool WritePng(const std::string& path) const;

    static uint32_t Pack(const Color& c);  // alpha forced opaque
    static uint32_t Pack(float r, float g, float b);
};
