#pragma once
// A finished frame read back from the GPU, for a PNG and for the render tests to look at.
#include <cstdint>
#include <string>
#include <vector>

struct Color;

class Snapshot {
public:
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Writes a PNG; false with a log line when the file cannot be written.
    bool WritePng(const std::string& path) const;

    static uint32_t Pack(const Color& c);  // alpha forced opaque
    static uint32_t Pack(float r, float g, float b);
};
