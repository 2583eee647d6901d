/*
 * Creates one level from a list of templates when the scene starts. Start first wraps the stored
 * level number, then goes through Replay or CreateLevel, which both end in the same instantiation.
 */
#include "gameplay/driving/LevelSpawningManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/driving/LevelData.h"
#include "gameplay/screens/LevelCompleteScript.h"
#include "progress/PrefsManager.h"

void LevelSpawningManager::Register() {
    ComponentRegistry::Register<LevelSpawningManager>("LevelSpawningManager")
        .Field("levels", &LevelSpawningManager::levels)
        .Method("CreateLevel", &LevelSpawningManager::CreateLevel)
        .Method("Replay", &LevelSpawningManager::Replay);
}

void LevelSpawningManager::Start() {
    // The wrap is written back to the stored level, so 20 becomes 1 and the highest number looked
    // up afterwards is 19, at index 18.
    if (PrefsManager::GetCurrentLevel() >= 20) PrefsManager::SetCurrentLevel(1);
    if (LevelCompleteScript::oneTimeInstantiate)
        Replay();
    else
        CreateLevel();
}

void LevelSpawningManager::CreateLevel() {
    int index = PrefsManager::GetCurrentLevel() - 1;
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[index]) {
        Debug::LogWarning("LevelSpawningManager: no level template for level " + std::to_string(index + 1) +
                          ", creating the first");
        index = 0;
    }
    // The fallback index 0 has not been checked yet: the list may be empty or its first entry
    // unset, and then no level is created.
    if (levels.empty() || !levels[index]) return;
    Instantiate(levels[index]->gameObject);
}

// A replay creates the same level as a first entry.
void LevelSpawningManager::Replay() { CreateLevel(); }
