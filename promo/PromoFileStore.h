#pragma once
// The cache files of one widget class, in the data folder: the descriptor under a fixed name and
// one icon per catalogue entry named by its index ("<prefix><index>.png"), never by anything the
// download says. Files are written whole or not at all (a temporary file, then a rename).
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePicture.h"

class PromoFileStore {
public:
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
    // The icon of an entry as a sprite; empty when its file is missing or does not decode.
    Sprite GetSprite(int index) const;

    // False (and the old file kept) when the data folder is unset or the write fails.
    bool WriteSettingsFile(std::string_view text, std::string* error = nullptr) const;
    bool WriteImage(int index, std::string_view bytes, std::string* error = nullptr) const;
    void DeleteImage(int index) const;
    std::string ReadSettingsFile() const;

    const std::string& descriptorFile() const { return descriptorFile_; }
    const std::string& iconPrefix() const { return iconPrefix_; }

private:
    std::string descriptorFile_;
    std::string iconPrefix_;
};
