#pragma once
// PNG files made in memory for tests of image decoding and downloads.
#include <cstdint>
#include <string>

// A w x h picture of one colour (0xAARRGGBB), as the bytes of a PNG file.
std::string PngBytes(int w, int h, uint32_t argb = 0xff3366ccu);
