// Arbitrary bytes as a level file (tracks, junctions, zones), placed by a scene that overrides one
// of its zones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/SceneFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    scenefuzz::Setup();
    SceneLoader::SetFileText("levels/F.json", std::string(reinterpret_cast<const char*>(data), size));
    scenefuzz::LoadScene(scenefuzz::kLevelScene);
    return 0;
}
