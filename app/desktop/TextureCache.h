#pragma once
// Scenery textures by name, read once from <assets>/textures/<name>.png and kept as power-of-two
// pictures (others are resampled), so the rasteriser wraps coordinates with a mask. A name
// without a file has no texture: the surface is drawn in its plain colour.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TextureCache {
public:
    struct Texture {
        int width = 0, height = 0;     // powers of two
        std::vector<uint32_t> pixels;  // 0xAARRGGBB
        uint32_t average = 0;          // for surfaces too far away to show the pattern
    };
    std::string folder;

    const Texture* Find(const std::string& name);
    // Puts a picture in place of a file (tests, generated pictures); sizes must be powers of two.
    void Put(const std::string& name, Texture t);

private:
    std::map<std::string, Texture> loaded_;
    std::map<std::string, bool> missing_;
};
