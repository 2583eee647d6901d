// The generated textures of the three level sets, and the terrain's three sets, must look apart:
// a player who changes the set on the mode screen, or gets another terrain, sees another place.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/ImageDecoder.h"

namespace {
using Rgb = std::array<double, 3>;

// The mean colour of a texture, 0..255 a channel.
Rgb Mean(const std::string& name) {
    std::ifstream in(std::string(JX_SOURCE_DIR) + "/assets/textures/" + name + ".png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto pic = ImageDecoder::Decode(bytes.str(), &error);
    EXPECT_TRUE(pic) << name << ": " << error;
    Rgb sum{};
    if (!pic || pic->pixels.empty()) return sum;
    for (uint32_t p : pic->pixels)
        for (int k = 0; k < 3; ++k) sum[k] += static_cast<double>((p >> (16 - 8 * k)) & 0xFF);
    for (double& v : sum) v /= static_cast<double>(pic->pixels.size());
    return sum;
}

double Apart(const Rgb& a, const Rgb& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
}  // namespace

TEST(TextureSets, EachLevelSetAndEachTerrainSetHasColoursOfItsOwn) {
    // Of every material a level set swaps: no two sets within this of each other.
    constexpr double kApart = 25.0;
    for (const char* kind : {"rock", "path", "under", "parking", "tree", "wall2", "wall3"}) {
        Rgb set[3];
        for (int s = 0; s < 3; ++s) set[s] = Mean(kind + std::to_string(s));
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) EXPECT_GT(Apart(set[a], set[b]), kApart) << kind << " " << a << " " << b;
    }
    // A terrain set is its low ground, slopes and tops together.
    Rgb terrain[3];
    for (int s = 0; s < 3; ++s) {
        Rgb sum{};
        for (const char* layer : {"low", "mid", "top"}) {
            Rgb m = Mean("terrain" + std::to_string(s) + "_" + layer);
            for (int k = 0; k < 3; ++k) sum[k] += m[k] / 3.0;
        }
        terrain[s] = sum;
    }
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) EXPECT_GT(Apart(terrain[a], terrain[b]), 2 * kApart) << a << " " << b;
}
