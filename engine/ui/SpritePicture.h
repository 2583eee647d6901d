#pragma once
// The pixels of a sprite: straight (not premultiplied) 0xAARRGGBB, rows from the top.
#include <cstdint>
#include <vector>

struct SpritePicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
