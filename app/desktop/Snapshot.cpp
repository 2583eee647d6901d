/*
 * Converts packed ARGB pixels to PNG bytes, and float colours to the same packed form. WritePng
 * expects pixels to hold exactly width * height entries.
 */
#include "app/desktop/Snapshot.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool Snapshot::WritePng(const std::string& path) const {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = pixels[i];
        // Shifts pick the channels by value, so the byte order of the machine does not matter.
        rgba[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(p);
        rgba[i * 4 + 3] = 255;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("Screenshot: could not write " + path);
        return false;
    }
    return true;
}

uint32_t Snapshot::Pack(float r, float g, float b) {
    // Adding 0.5 rounds to nearest: 0.5 gives 128, not 127.
    auto c = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

uint32_t Snapshot::Pack(const Color& c) { return Pack(c.r, c.g, c.b); }
