// Arbitrary bytes as a settings file (the user's layer over the shipped defaults). Every value
// that loads is read as each type, and the description never shows a secret.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/serialization/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Log::SetStderr(false), true);
    (void)quiet;
    Settings::Reset();
    Settings::Set("sdk_key", "fuzz-secret-value", "defaults");
    Settings::LoadText(std::string(reinterpret_cast<const char*>(data), size), "user file", "fuzz.json");
    for (const std::string& key : Settings::Keys()) {
        Settings::Get(key);
        Settings::GetInt(key);
        Settings::GetFloat(key);
        Settings::GetBool(key);
    }
    // The secret may be shown only where the input itself put its text: in a key's name (names are
    // shown, secret or not) or in the value of a key that is no secret.
    bool echoed = false;
    for (const std::string& key : Settings::Keys())
        echoed = echoed || key.find("fuzz-secret") != std::string::npos ||
                 (!Settings::IsSecret(key) && Settings::Get(key).find("fuzz-secret") != std::string::npos);
    if (!echoed && Settings::Describe().find("fuzz-secret-value") != std::string::npos) std::abort();
    Settings::Reset();
    return 0;
}
