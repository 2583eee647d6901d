/*
 * Gathers the menu classes' own Register calls in one function, so start-up code needs a single
 * call and none of these headers.
 */
#include "menus/MenuComponents.h"

#include "menus/ControlsPanel.h"
#include "menus/DogSelectionManager.h"
#include "menus/FilledLoading.h"
#include "menus/HudTextSize.h"
#include "menus/IntegrationTimedRewards.h"
#include "menus/LevelLockingCheck.h"
#include "menus/LevelRecord.h"
#include "menus/LevelSelecionHandler.h"
#include "menus/LevelSelectionManager.h"
#include "menus/LoadingProgress.h"
#include "menus/LoadingScript.h"
#include "menus/MainMenuManager.h"
#include "menus/OffAllSounds.h"
#include "menus/RateUsHandler.h"
#include "menus/ReviewManger.h"
#include "menus/SceneSwitch_Lumo.h"
#include "menus/ScrollToCurrentLevelCareer.h"
#include "menus/SliderHandler.h"
#include "menus/SplashManager.h"
#include "menus/StoreScript.h"
#include "menus/UIAnimator.h"
#include "menus/filled.h"

// Has to run before a scene that names these components is loaded. A new menu component needs its
// include above and a line here, or the loader has no entry for its name. The calls do more than
// list names: StoreScript::Register also installs the handler that credits a finished store video,
// so leaving it out would stop those rewards too.
void RegisterMenuComponents() {
    ControlsPanel::Register();
    DogSelectionManager::Register();
    OffAllSounds::Register();
    SliderHandler::Register();
    StoreScript::Register();
    FilledLoading::Register();
    HudTextSize::Register();
    filled::Register();
    IntegrationTimedRewards::Register();
    LevelLockingCheck::Register();
    LevelRecord::Register();
    LevelSelecionHandler::Register();
    LevelSelectionManager::Register();
    LoadingProgress::Register();
    LoadingScript::Register();
    MainMenuManager::Register();
    RateUsHandler::Register();
    ReviewManger::Register();
    SceneSwitch_Lumo::Register();
    ScrollToCurrentLevelCareer::Register();
    SplashManager::Register();
    UIAnimator::Register();
}
