/*
 * Keeps pictures in one name-ordered map that all the static methods share.
 */
#include "engine/ui/SpriteRegistry.h"

#include <map>

namespace {
// The transparent comparator lets PixelsUnder search by string_view without building a string.
std::map<std::string, std::shared_ptr<const SpritePicture>, std::less<>>& Pictures() {
    static std::map<std::string, std::shared_ptr<const SpritePicture>, std::less<>> pictures;
    return pictures;
}
}  // namespace

Sprite SpriteRegistry::Add(const std::string& name, SpritePicture picture) {
    Sprite s;
    s.name = name;
    // The size is read before the picture is moved from below.
    s.size = Vector2{static_cast<float>(picture.width), static_cast<float>(picture.height)};
    Pictures()[name] = std::make_shared<const SpritePicture>(std::move(picture));
    return s;
}

// The registry keeps ownership: don't hold the pointer across an Add of the same name, a Remove or
// a Clear.
const SpritePicture* SpriteRegistry::Find(const std::string& name) {
    auto it = Pictures().find(name);
    return it == Pictures().end() ? nullptr : it->second.get();
}

void SpriteRegistry::Remove(const std::string& name) { Pictures().erase(name); }

void SpriteRegistry::Clear() { Pictures().clear(); }

std::size_t SpriteRegistry::Count() { return Pictures().size(); }

std::size_t SpriteRegistry::PixelsUnder(std::string_view prefix) {
    std::size_t n = 0;
    // Names sharing a prefix sit together in the order, so the walk stops at the first that
    // differs.
    for (auto it = Pictures().lower_bound(prefix); it != Pictures().end() && it->first.starts_with(prefix); ++it)
        n += it->second->pixels.size();
    return n;
}
