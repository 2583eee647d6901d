// Arbitrary bytes as a prefab file, included by a scene beside a plain object; the prefab may
// include the harness's own prefabs (and itself, which must be refused).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/SceneFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    scenefuzz::Setup();
    SceneLoader::SetFileText("prefabs/F.json", std::string(reinterpret_cast<const char*>(data), size));
    scenefuzz::LoadScene(scenefuzz::kPrefabScene);
    return 0;
}
