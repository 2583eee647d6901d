/*
 * Keeps one process-wide table that owns the clips by name; registering fills it and lookups hand
 * out plain pointers into it.
 */
#include "engine/audio/AudioClips.h"

#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace {
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Registry() {
    // The transparent comparator lets Find search by string_view without building a string.
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
}  // namespace

AudioClip* AudioClips::Register(const std::string& name, AudioClip clip) {
    clip.name = name;
    auto& slot = Registry()[name];
    // Overwriting the existing object keeps pointers from earlier calls valid.
    if (slot) {
        *slot = std::move(clip);
    } else {
        slot = std::make_unique<AudioClip>(std::move(clip));
    }
    return slot.get();
}

AudioClip* AudioClips::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second.get();
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : Registry()) out.push_back(name);
    return out;
}
