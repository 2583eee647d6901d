#pragma once
// Text drawn with SDL_ttf and the DejaVu fonts, kept as alpha masks so one rendering serves every
// colour. Entries not used for a while are dropped, so changing read-outs do not pile up.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

class TextCache {
public:
    struct Mask {
        int width = 0, height = 0;
        std::vector<uint8_t> alpha;
        int lastUsed = 0;
        uint64_t serial = 0;  // unique per mask made: names its GPU texture
    };
    enum class Align { Left, Center, Right };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Loads the fonts; false (with one log line) when they are missing, and texts are not drawn.
    bool Open();
    bool ok() const { return regular_ != nullptr; }
    // The text at this pixel size, wrapped at wrapWidth pixels (0: one line per '\n'); nullptr for
    // an empty text or without fonts.
    const Mask* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    // Call once per frame: forgets masks unused for a couple of seconds.
    void EndFrame();
    size_t size() const { return cache_.size(); }

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    std::map<Key, Mask> cache_;
    int frame_ = 0;
    uint64_t made_ = 0;
    bool initedTtf_ = false;
};
