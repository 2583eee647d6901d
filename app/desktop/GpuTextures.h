#pragma once
// GL textures made from the pictures in memory (scenery textures, sprites, text masks), each
// uploaded once and kept while it is used. A picture is known by where it lives and by its pixel
// storage, so a picture replaced under the same name (a registered sprite) is uploaded again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

class GpuTextures {
public:
    enum class Kind {
        Scenery,  // sRGB, mipmapped, repeating: decoded to linear light as it is sampled
        Sprite,   // as stored, clamped at the edges: the UI blends in sRGB as the pictures are made
        Mask,     // one channel of coverage (a text)
        Model,    // as Scenery, from a model's RGBA bytes
    };
    GpuTextures() = default;
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // `pixels`: 0xAARRGGBB (Scenery, Sprite), RGBA bytes (Model) or coverage bytes (Mask), rows
    // from the top.
    unsigned Get(const void* owner, const void* pixels, int width, int height, Kind kind);
    // Forgets textures not asked for during the last few hundred frames.
    void EndFrame();
    size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<const void*, const void*, int, int>;
    struct Entry {
        unsigned id = 0;
        int lastUsed = 0;
    };
    std::map<Key, Entry> entries_;
    int frame_ = 0;
};
