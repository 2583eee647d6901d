#pragma once
// A texture as scene data: a name the front end turns into pixels (assets/textures/NAME.png). An
// empty name is no texture.
#include <string>

struct Texture {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Texture&) const = default;
};
