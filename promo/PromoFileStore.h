#pragma once
// The cache files of one widget class, in the data folder: the descriptor under a fixed name and
// one icon per catalogue entry named by its index ("<prefix><index>.png"), never by anything the
// download says. Files are written whole or not at all (a temporary file of its own, then a
// rename). Whatever a server sends, the cache stays bounded: at most kMaxCacheBytes of icons per
// widget class, and at most kMaxHeldPixels of downloaded pictures held at once by all of them.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePicture.h"

class PromoFileStore {
public:
    static constexpr size_t kMaxDescriptorBytes = 256 * 1024;
    static constexpr size_t kMaxIconBytes = 1024 * 1024;
    static constexpr long long kMaxCacheBytes = 16LL * 1024 * 1024;
    static constexpr size_t kMaxHeldPixels = 16 * 1024 * 1024;

    PromoFileStore(std::string descriptorFile, std::string iconPrefix)
        : descriptorFile_(std::move(descriptorFile)), iconPrefix_(std::move(iconPrefix)) {}

    std::string GetSettingsFilePath() const;
    bool ConfigFileExists() const;
    std::string GetImagePath(int index) const;
    bool ImageExists(int index) const;
    // Nothing when the file is missing or is not a picture.
    static std::optional<SpritePicture> LoadPNG(const std::string& path, std::string* error = nullptr);
    // Registers the picture as a sprite under `name` (shown wherever that sprite is used).
    static Sprite SpriteFromTex2d(const SpritePicture& texture, const std::string& name);
    // The icon of an entry as a sprite; empty when its file is missing, does not decode, or would
    // take the downloaded pictures past kMaxHeldPixels.
    Sprite GetSprite(int index, std::string* error = nullptr) const;

    // False (and the old file kept) when the data folder is unset or the write fails.
    bool WriteSettingsFile(std::string_view text, std::string* error = nullptr) const;
    // Also false when the icons of entries 0..count-1 would then take more than kMaxCacheBytes.
    bool WriteImage(int index, std::string_view bytes, int count, std::string* error = nullptr) const;
    // What the icon of `index` may weigh before the icons of entries 0..count-1 pass kMaxCacheBytes.
    long long IconRoom(int index, int count) const;
    void DeleteImage(int index) const;
    // Empty when the file is missing, not a regular file or larger than a download may be.
    std::string ReadSettingsFile() const;

    // At start: removes temporary files left by interrupted writes, icons of index `count` and
    // above, and the highest icons while the rest take more than kMaxCacheBytes. Returns how many
    // icons went.
    int Trim(int count) const;

    const std::string& descriptorFile() const { return descriptorFile_; }
    const std::string& iconPrefix() const { return iconPrefix_; }

private:
    long long IconBytes(int count, int except) const;

    std::string descriptorFile_;
    std::string iconPrefix_;
};
