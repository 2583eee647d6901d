/*
 * Reads a one-shot flag from the player prefs shortly after the menu scene starts and, when it is
 * 1, swaps the menu canvas for the mode and level selection canvases.
 * LevelCompleteScript::OnNextClicked sets the flag before the menu opens, and the check here puts
 * it back to 0.
 */
#include "gameplay/screens/ComingFromGameplayController.h"

#include "common/Show.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/ComponentRegistry.h"
#include "menus/DogSelectionManager.h"
#include "progress/PrefsManager.h"

void ComingFromGameplayController::Register() {
    ComponentRegistry::Register<ComingFromGameplayController>("ComingFromGameplayController")
        .Method("IfComingFromLevelCompletionNext", &ComingFromGameplayController::IfComingFromLevelCompletionNext);
}

void ComingFromGameplayController::Start() {
    Invoke(&ComingFromGameplayController::IfComingFromLevelCompletionNext, 0.2f);
}

void ComingFromGameplayController::IfComingFromLevelCompletionNext() {
    // With a flag other than 1 the canvases stay as the scene opened them and nothing is written.
    if (PlayerPrefs::GetInt(PrefsManager::comingFromLevelCompletion) != 1) return;
    if (DogSelectionManager* screens = DogSelectionManager::instance) {
        Show(screens->menuCanvas, false);
        Show(screens->levelSelectionCanvas, true);
        Show(screens->modeselectionCanvas, true);
    } else {
        Debug::LogWarning("ComingFromGameplayController: no train selection screen, the menu opens as usual");
    }
    // Cleared either way, so a later visit to the menu does not jump to the level selection.
    PlayerPrefs::SetInt(PrefsManager::comingFromLevelCompletion, 0);
}
