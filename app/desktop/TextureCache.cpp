/*
 * Finds textures by name, loading each PNG on first use, resampling it to power-of-two sides and
 * storing it with its average colour. Find and Put share loaded_ and missing_: a failed load is
 * remembered and not retried, while Put clears that mark. The stb_image functions are declared
 * here and compiled in SpriteCache.cpp.
 */
#include "app/desktop/TextureCache.h"

#include <filesystem>

#include "engine/core/Log.h"

#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {
// Rounds down and stops at 1024: 300 gives 256 and 3000 gives 1024. Anything below 2 gives 1.
int PowerOfTwoAtMost(int v) {
    int p = 1;
    while (p * 2 <= v && p < 1024) p *= 2;
    return p;
}

uint32_t Average(const std::vector<uint32_t>& px) {
    uint64_t r = 0, g = 0, b = 0;
    for (uint32_t c : px) {
        r += (c >> 16) & 0xFF;
        g += (c >> 8) & 0xFF;
        b += c & 0xFF;
    }
    // An empty picture divides by 1 instead of 0 and averages to opaque black.
    uint64_t n = px.empty() ? 1 : px.size();
    return 0xFF000000u | static_cast<uint32_t>((r / n) << 16 | (g / n) << 8 | (b / n));
}
}  // namespace

void TextureCache::Put(const std::string& name, Texture t) {
    // Computed here so that loaded and supplied pictures both get it; a value set by the caller is
    // overwritten.
    t.average = Average(t.pixels);
    loaded_[name] = std::move(t);
    missing_.erase(name);
}

const TextureCache::Texture* TextureCache::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = loaded_.find(name); it != loaded_.end()) return &it->second;
    if (folder.empty() || missing_.count(name)) return nullptr;
    // Names are asset names, never paths.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        missing_[name] = true;
        return nullptr;
    }
    std::string path = folder + "/" + name + ".png";
    std::error_code ec;
    int w = 0, h = 0, n = 0;
    unsigned char* data = std::filesystem::exists(path, ec) ? stbi_load(path.c_str(), &w, &h, &n, 4) : nullptr;
    if (!data) {
        Debug::LogWarning("Desktop: texture " + name + " has no readable picture at " + path);
        missing_[name] = true;
        return nullptr;
    }
    Texture t;
    t.width = PowerOfTwoAtMost(w);
    t.height = PowerOfTwoAtMost(h);
    t.pixels.resize(static_cast<size_t>(t.width) * t.height);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // Takes the nearest source pixel at or before the scaled position: from width 300 to
            // 256, column 255 reads column 298.
            const unsigned char* q = data + (static_cast<size_t>(y * h / t.height) * w + x * w / t.width) * 4;
            t.pixels[static_cast<size_t>(y) * t.width + x] =
                0xFF000000u | (uint32_t{q[0]} << 16) | (uint32_t{q[1]} << 8) | q[2];
        }
    stbi_image_free(data);
    Put(name, std::move(t));
    return &loaded_[name];
}
