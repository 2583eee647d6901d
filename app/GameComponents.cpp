// Registers every game component type with the scene loader.
#include "gameplay/GameHandler.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelManger.h"
#include "gameplay/LevelSpawningManager.h"
#include "gameplay/MDJunctionControl.h"
#include "gameplay/RCCButtons.h"
#include "gameplay/TrainCarManager.h"
#include "gameplay/TrainManager.h"
#include "menus/OffAllSounds.h"
#include "menus/SoundManager.h"
#include "progress/PrefsManager.h"

void RegisterGameComponents() {
    GameHandler::Register();
    LevelData::Register();
    LevelManger::Register();
    LevelSpawningManager::Register();
    MDJunctionControl::Register();
    OffAllSounds::Register();
    PrefsManager::Register();
    RCCButtons::Register();
    SoundManager::Register();
    TrainCarManager::Register();
    TrainManager::Register();
}
