/*
 * Looks a sprite up in the registry, then among the pictures already loaded, and last on disk,
 * remembering both hits and failures. A failed name is not tried on disk again, though registering
 * it still works. The stb_image implementation is compiled here, and must be in just one source
 * file.
 */
#include "app/desktop/SpriteCache.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/SpriteRegistry.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

const SpriteCache::Picture* SpriteCache::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    // Not cached here: a registered name may get a new picture at any time.
    if (const Picture* registered = SpriteRegistry::Find(name)) return registered;
    if (folder.empty()) return nullptr;
    if (auto it = loaded_.find(name); it != loaded_.end()) return &it->second;
    if (missing_.count(name)) return nullptr;
    // Names are asset names, never paths.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        missing_[name] = true;
        return nullptr;
    }
    std::string path = folder + "/" + name + ".png";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        missing_[name] = true;
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds; n merely reports the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Debug::LogWarning("Desktop: sprite " + path + " could not be read: " + stbi_failure_reason());
        missing_[name] = true;
        return nullptr;
    }
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const unsigned char* q = data + i * 4;
        // Reorders RGBA bytes into 0xAARRGGBB.
        p.pixels[i] = (uint32_t{q[3]} << 24) | (uint32_t{q[0]} << 16) | (uint32_t{q[1]} << 8) | q[2];
    }
    stbi_image_free(data);
    // Map nodes do not move, so returned pointers survive later insertions.
    return &loaded_.emplace(name, std::move(p)).first->second;
}
