// Arbitrary bytes as the preference store's file. Whatever parses must serialise back to a document
// that parses to the same values (floats bit for bit) and serialises to the same text.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs/PrefsFile.h"

namespace {
bool Same(const PrefMap& a, const PrefMap& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second.index() != value.index()) return false;
        if (auto* f = std::get_if<float>(&value)) {
            if (std::bit_cast<uint32_t>(*f) != std::bit_cast<uint32_t>(std::get<float>(it->second))) return false;
        } else if (value != it->second) {
            return false;
        }
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    PrefMap values;
    std::string error;
    if (!PrefsFile::Parse(text, values, error)) {
        if (error.empty()) std::abort();  // a rejection names its reason
        return 0;
    }
    const std::string saved = PrefsFile::Serialize(values);
    PrefMap again;
    if (!PrefsFile::Parse(saved, again, error)) std::abort();  // what we write, we read
    // Strings that are not UTF-8 are saved with U+FFFD in place of the stray bytes; compare from
    // the first save on, where both sides have been through the same repair.
    const std::string savedAgain = PrefsFile::Serialize(again);
    PrefMap third;
    if (!PrefsFile::Parse(savedAgain, third, error) || !Same(again, third) || savedAgain != PrefsFile::Serialize(third))
        std::abort();
    if (saved == savedAgain && !Same(values, again)) std::abort();
    return 0;
}
