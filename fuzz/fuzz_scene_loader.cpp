// Feeds arbitrary bytes to the scene loader: as a level file when they start with 'L', as a prefab
// with 'P', else as a scene file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/SceneFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    scenefuzz::Setup();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] == 'L' || data[0] == 'P')) {
        SceneLoader::SetFileText(data[0] == 'L' ? "levels/F.json" : "prefabs/F.json", text.substr(1));
        text = data[0] == 'L' ? scenefuzz::kLevelScene : scenefuzz::kPrefabScene;
    }
    scenefuzz::LoadScene(text);
    return 0;
}
