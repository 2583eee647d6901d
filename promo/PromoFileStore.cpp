/*
 * Maps a widget class's descriptor and icons to paths in the data folder, and enforces the size
 * limits on reading, writing and display. An unset data folder yields empty paths, which the
 * existence checks, reads and writes treat as a missing file or a failure. Icons are addressed
 * purely by catalogue index, so the index passed in must match the entry's position in the current
 * catalogue. Trim brings the folder back within bounds after the catalogue is known.
 */
#include "promo/PromoFileStore.h"

#include <dirent.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/SafeFile.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/SpriteRegistry.h"

namespace {
// Shared by every store, so the pixel total summed under it covers the downloaded pictures of all
// widget classes, not just one.
constexpr const char* kSpritePrefix = "download:";

std::string InDataFolder(const std::string& file) {
    if (Application::persistentDataPath.empty()) return {};
    return (std::filesystem::path(Application::persistentDataPath) / file).string();
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A missing or unreadable file counts as 0 bytes, so gaps in the icon numbering do not disturb the
// totals.
long long SizeOf(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
    auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<long long>(size);
}

bool WriteAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    if (path.empty()) {
        if (error) *error = "no data folder";
        return false;
    }
    std::string why;
    if (SafeFile::WriteAtomic(path, bytes, why)) return true;
    if (error) *error = path + ": " + why;
    return false;
}
}  // namespace

std::string PromoFileStore::GetSettingsFilePath() const { return InDataFolder(descriptorFile_); }

bool PromoFileStore::ConfigFileExists() const { return Exists(GetSettingsFilePath()); }

std::string PromoFileStore::GetImagePath(int index) const {
    return InDataFolder(iconPrefix_ + std::to_string(index) + ".png");
}

bool PromoFileStore::ImageExists(int index) const { return Exists(GetImagePath(index)); }

std::optional<SpritePicture> PromoFileStore::LoadPNG(const std::string& path, std::string* error) {
    std::string bytes, why;
    if (path.empty() || SafeFile::ReadRegular(path, kMaxIconBytes, bytes, why) != SafeFile::ReadStatus::Ok) {
        if (error) *error = "no file " + path + (why.empty() ? "" : " (" + why + ")");
        return std::nullopt;
    }
    return ImageDecoder::Decode(bytes, error);
}

Sprite PromoFileStore::SpriteFromTex2d(const SpritePicture& texture, const std::string& name) {
    return SpriteRegistry::Add(name, texture);
}

Sprite PromoFileStore::GetSprite(int index, std::string* error) const {
    auto picture = LoadPNG(GetImagePath(index), error);
    if (!picture) return {};
    const std::string name = kSpritePrefix + iconPrefix_ + std::to_string(index);
    const SpritePicture* before = SpriteRegistry::Find(name);
    // A picture already registered under this name is about to be replaced, so its pixels are
    // taken off first; otherwise refreshing an icon near the limit would count it twice and be
    // refused.
    size_t held = SpriteRegistry::PixelsUnder(kSpritePrefix) - (before ? before->pixels.size() : 0);
    if (held + picture->pixels.size() > kMaxHeldPixels) {
        if (error) *error = "too many downloaded pictures held at once";
        return {};
    }
    return SpriteFromTex2d(*picture, name);
}

bool PromoFileStore::WriteSettingsFile(std::string_view text, std::string* error) const {
    return WriteAtomically(GetSettingsFilePath(), text, error);
}

// Pass -1 as `except` to count every icon, since no index matches it.
long long PromoFileStore::IconBytes(int count, int except) const {
    long long total = 0;
    for (int i = 0; i < count; ++i)
        if (i != except) total += SizeOf(GetImagePath(i));
    return total;
}

// The icon's own current file is not counted, as a write replaces it. With 15 MiB in the other
// icons, 1 MiB is left; the result is negative when the others already exceed the limit, so
// callers must allow for that.
long long PromoFileStore::IconRoom(int index, int count) const { return kMaxCacheBytes - IconBytes(count, index); }

bool PromoFileStore::WriteImage(int index, std::string_view bytes, int count, std::string* error) const {
    if (static_cast<long long>(bytes.size()) > IconRoom(index, count)) {
        if (error) *error = "the icon cache would grow past " + std::to_string(kMaxCacheBytes) + " bytes";
        return false;
    }
    return WriteAtomically(GetImagePath(index), bytes, error);
}

void PromoFileStore::DeleteImage(int index) const {
    std::string path = GetImagePath(index);
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
}

std::string PromoFileStore::ReadSettingsFile() const {
    std::string text, why;
    const std::string path = GetSettingsFilePath();
    if (path.empty() || SafeFile::ReadRegular(path, kMaxDescriptorBytes, text, why) != SafeFile::ReadStatus::Ok)
        return {};
    return text;
}

// `count` is the number of entries in the catalogue; icons at that index or above belong to no
// entry.
int PromoFileStore::Trim(int count) const {
    const std::string descriptor = GetSettingsFilePath();
    if (descriptor.empty()) return 0;
    SafeFile::RemoveStaleTemps(descriptor);
    // Every "<prefix><index>.png" (and its temporary files) by index.
    std::map<int, bool> icons;
    // The names are gathered first and files removed afterwards, so the folder does not change
    // while it is being read.
    if (DIR* d = ::opendir(Application::persistentDataPath.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string_view name = e->d_name;
            if (!name.starts_with(iconPrefix_)) continue;
            name.remove_prefix(iconPrefix_.size());
            size_t digits = 0;
            while (digits < name.size() && digits < 9 && name[digits] >= '0' && name[digits] <= '9') ++digits;
            if (digits == 0 || !name.substr(digits).starts_with(".png")) continue;
            // At most nine digits were accepted, so the value fits an int.
            int index = std::atoi(std::string(name.substr(0, digits)).c_str());
            // For example "007" parses to 7, whose text is one character against three digits, so
            // the file is left alone.
            if (std::to_string(index).size() != digits) continue;  // a leading zero: not one of ours
            // A name such as "<prefix>3.png" plus a suffix still enters index 3, but as false: its
            // temporaries get cleaned up without counting as an icon.
            icons[index] = icons[index] || name.substr(digits) == ".png";
        }
        ::closedir(d);
    }
    int removed = 0;
    for (auto& [index, isIcon] : icons) {
        SafeFile::RemoveStaleTemps(GetImagePath(index));
        if (isIcon && index >= count) {
            DeleteImage(index);
            ++removed;
        }
    }
    // Goes from the highest index down and measures again each time. Seventeen icons of 1 MiB lose
    // only number 16, since the remaining 16 MiB is not over the limit.
    for (int i = count - 1; i >= 0 && IconBytes(count, -1) > kMaxCacheBytes; --i)
        if (ImageExists(i)) {
            DeleteImage(i);
            ++removed;
        }
    return removed;
}
