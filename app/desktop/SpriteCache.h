#pragma once
// Sprite pictures by name: those the game registered while running (SpriteRegistry, e.g.
// downloaded icons) first, else read once from <assets>/sprites/<name>.png. A sprite without a
// file draws as its image's plain colour, so scenes work before their art exists.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/SpritePicture.h"

class SpriteCache {
public:
    using Picture = SpritePicture;
    std::string folder;  // the sprites folder

    const Picture* Find(const std::string& name);

private:
    std::map<std::string, Picture> loaded_;
    std::map<std::string, bool> missing_;
};
