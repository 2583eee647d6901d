/*
 * Offers two separate button actions, one storing a level number and one loading scene 2; the
 * level has to be stored first if the loaded scene is to read it.
 */
#include "menus/LevelSelectionManager.h"

#include "engine/core/SceneManager.h"
#include "engine/serialization/ComponentRegistry.h"
#include "progress/PrefsManager.h"

void LevelSelectionManager::Register() {
    ComponentRegistry::Register<LevelSelectionManager>("LevelSelectionManager")
        .Method("SetLevelValue", &LevelSelectionManager::SetLevelValue)
        .Method("LoadGamePlay", &LevelSelectionManager::LoadGamePlay);
}

void LevelSelectionManager::SetLevelValue(int lValue) { PrefsManager::SetCurrentLevel(lValue); }

void LevelSelectionManager::LoadGamePlay() { SceneManager::LoadScene(2); }
