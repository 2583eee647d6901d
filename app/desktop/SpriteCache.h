#pragma once
// Sprite pictures by name, read once from <assets>/sprites/<name>.png. A sprite without a file
// draws as its image's plain colour, so scenes work before their art exists.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SpriteCache {
public:
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  // 0xAARRGGBB, not premultiplied
    };
    std::string folder;  // the sprites folder

    const Picture* Find(const std::string& name);

private:
    std::map<std::string, Picture> loaded_;
    std::map<std::string, bool> missing_;
};
