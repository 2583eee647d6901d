/*
 * Keeps a widget class's descriptor and icons in the data folder. Each path is built through
 * InDataFolder, and an empty path, meaning no data folder, is treated as a missing file by reads
 * and as a failure by writes. Writes go through a temporary file; icons are decoded from disk
 * again each time a sprite is asked for.
 */
#include "promo/PromoFileStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/SpriteRegistry.h"

namespace {
std::string InDataFolder(const std::string& file) {
    if (Application::persistentDataPath.empty()) return {};
    return (std::filesystem::path(Application::persistentDataPath) / file).string();
}

// The error_code overload reports trouble as false instead of throwing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// `out` is left untouched when the file cannot be opened.
bool ReadAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = std::move(ss).str();
    return true;
}

// A reader never sees half a file, and a failed write leaves the previous one in place.
bool WriteAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    if (path.empty()) {
        if (error) *error = "no data folder";
        return false;
    }
    // The temporary file lies beside its target because a rename is atomic only within one file
    // system.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        if (error) *error = tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The call stands before `&& ok` here and below, so that flush, sync and close run even after
    // an earlier step failed; otherwise the handle would stay open.
    ok = std::fflush(f) == 0 && ok;
    // The bytes must be on disk before the rename, or a power loss could leave the final name on
    // an incomplete file.
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    // A failed step short-circuits the rename, so the old file is not replaced.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
}  // namespace

std::string PromoFileStore::GetSettingsFilePath() const { return InDataFolder(descriptorFile_); }

bool PromoFileStore::ConfigFileExists() const { return Exists(GetSettingsFilePath()); }

std::string PromoFileStore::GetImagePath(int index) const {
    return InDataFolder(iconPrefix_ + std::to_string(index) + ".png");
}

bool PromoFileStore::ImageExists(int index) const { return Exists(GetImagePath(index)); }

std::optional<SpritePicture> PromoFileStore::LoadPNG(const std::string& path, std::string* error) {
    std::string bytes;
    if (!Exists(path) || !ReadAll(path, bytes)) {
        if (error) *error = "no file " + path;
        return std::nullopt;
    }
    return ImageDecoder::Decode(bytes, error);
}

Sprite PromoFileStore::SpriteFromTex2d(const SpritePicture& texture, const std::string& name) {
    return SpriteRegistry::Add(name, texture);
}

Sprite PromoFileStore::GetSprite(int index) const {
    auto picture = LoadPNG(GetImagePath(index));
    if (!picture) return {};
    // The name depends only on prefix and index, for example "download:IconAds_2", so a replaced
    // icon is registered under the name of the one before it.
    return SpriteFromTex2d(*picture, "download:" + iconPrefix_ + std::to_string(index));
}

bool PromoFileStore::WriteSettingsFile(std::string_view text, std::string* error) const {
    return WriteAtomically(GetSettingsFilePath(), text, error);
}

bool PromoFileStore::WriteImage(int index, std::string_view bytes, std::string* error) const {
    return WriteAtomically(GetImagePath(index), bytes, error);
}

void PromoFileStore::DeleteImage(int index) const {
    std::string path = GetImagePath(index);
    std::error_code ec;
    // A file that is already missing is no error here.
    if (!path.empty()) std::filesystem::remove(path, ec);
}

// A missing file gives empty text, which the descriptor parser rejects as invalid JSON.
std::string PromoFileStore::ReadSettingsFile() const {
    std::string text;
    ReadAll(GetSettingsFilePath(), text);
    return text;
}
