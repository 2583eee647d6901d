// Registers every game component type with the scene loader.
#include "analytics/ByteBrewCustom.h"
#include "analytics/Data.h"
#include "analytics/firebasecall.h"
#include "gameplay/AutoTrackChanger.h"
#include "gameplay/ChangeHeight.h"
#include "gameplay/ChangeSpeedLimit.h"
#include "gameplay/Checkpoint.h"
#include "gameplay/CheckpointController.h"
#include "gameplay/ComingFromGameplayController.h"
#include "gameplay/CounterUp.h"
#include "gameplay/EndTrackChange.h"
#include "gameplay/GameHandler.h"
#include "gameplay/HardleManger.h"
#include "gameplay/LevelCompleteScript.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelIntro.h"
#include "gameplay/LevelItems.h"
#include "gameplay/LevelManger.h"
#include "gameplay/LevelSpawningManager.h"
#include "gameplay/MDJunctionControl.h"
#include "gameplay/MoneyCounterAdd.h"
#include "gameplay/ObjectiveHandler.h"
#include "gameplay/RCCButtons.h"
#include "gameplay/SignalEnd.h"
#include "gameplay/SignalManager.h"
#include "gameplay/TimeController.h"
#include "gameplay/TrackChanger.h"
#include "gameplay/TrainCarManager.h"
#include "gameplay/TrainManager.h"
#include "gameplay/TriggerObject.h"
#include "gameplay/UIManagerObject.h"
#include "menus/DogSelectionManager.h"
#include "menus/OffAllSounds.h"
#include "menus/SoundManager.h"
#include "progress/PrefsManager.h"

// Makes one explicit call to the static Register of each component class included above, so
// registration happens when this function runs and not during static initialisation. The calls
// follow alphabetical order, ignoring case, which makes a missing or doubled entry easy to spot. A
// new component type needs both its include and a line here. Nothing is returned, so a caller
// learns of no failure from this function.
void RegisterGameComponents() {
    AutoTrackChanger::Register();
    ByteBrewCustom::Register();
    ChangeHeight::Register();
    ChangeSpeedLimit::Register();
    Checkpoint::Register();
    CheckpointController::Register();
    ComingFromGameplayController::Register();
    CounterUp::Register();
    Data::Register();
    DogSelectionManager::Register();
    EndTrackChange::Register();
    // Sorted under F despite its lower-case name.
    firebasecall::Register();
    GameHandler::Register();
    HardleManger::Register();
    LevelCompleteScript::Register();
    LevelData::Register();
    LevelIntro::Register();
    LevelItems::Register();
    // GameSession and OutcomeWatcher reach this type through LevelManger::instance and treat a
    // null instance as no level running.
    LevelManger::Register();
    LevelSpawningManager::Register();
    MDJunctionControl::Register();
    MoneyCounterAdd::Register();
    ObjectiveHandler::Register();
    OffAllSounds::Register();
    // Registered like the rest, although GameSession also calls its static functions before the
    // start scene loads.
    PrefsManager::Register();
    RCCButtons::Register();
    SignalEnd::Register();
    SignalManager::Register();
    SoundManager::Register();
    TimeController::Register();
    TrackChanger::Register();
    TrainCarManager::Register();
    TrainManager::Register();
    TriggerObject::Register();
    UIManagerObject::Register();
}
