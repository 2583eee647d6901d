/*
 * Makes component classes known to the component registry by calling one static Register function
 * per class, in a fixed sequence. Nothing is passed between the calls and no result comes back, so
 * control simply runs down the list once per call of the function. Each class takes two entries
 * that belong together, its header above and its line below. A new component needs both, and
 * removing one means removing both.
 */
#include "gameplay/GameComponents.h"

#include "analytics/ByteBrewCustom.h"
#include "analytics/Data.h"
#include "analytics/firebasecall.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelData.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/LevelSpawningManager.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "gameplay/driving/RCCButtons.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/objectives/ObjectiveHandler.h"
#include "gameplay/screens/ComingFromGameplayController.h"
#include "gameplay/screens/LevelCompleteScript.h"
#include "gameplay/screens/LevelIntro.h"
#include "gameplay/screens/LevelItems.h"
#include "gameplay/screens/MoneyCounterAdd.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/AutoTrackChanger.h"
#include "gameplay/triggers/ChangeHeight.h"
#include "gameplay/triggers/ChangeSpeedLimit.h"
#include "gameplay/triggers/Checkpoint.h"
#include "gameplay/triggers/CheckpointController.h"
#include "gameplay/triggers/CounterUp.h"
#include "gameplay/triggers/EndTrackChange.h"
#include "gameplay/triggers/HardleManger.h"
#include "gameplay/triggers/SignalEnd.h"
#include "gameplay/triggers/SignalManager.h"
#include "gameplay/triggers/TimeController.h"
#include "gameplay/triggers/TrackChanger.h"
#include "gameplay/triggers/TriggerObject.h"
#include "menus/DogSelectionManager.h"
#include "menus/OffAllSounds.h"
#include "menus/SoundManager.h"
#include "net/CheckInternetConnectivity_SMS.h"
#include "net/CheckInternetPing_Lumo.h"
#include "progress/PrefsManager.h"
#include "promo/PromoComponents.h"

// Of the 37 classes registered directly here, 28 also stand in RegisterGameplayComponents, so a
// program that runs both functions calls Register twice for those. ByteBrewCustom, the two
// CheckInternet classes, Data, DogSelectionManager, firebasecall, OffAllSounds, PrefsManager and
// SoundManager are in this list but not in that one.
void RegisterGameComponents() {
    AutoTrackChanger::Register();
    ByteBrewCustom::Register();
    ChangeHeight::Register();
    ChangeSpeedLimit::Register();
    CheckInternetConnectivity_SMS::Register();
    CheckInternetPing_Lumo::Register();
    Checkpoint::Register();
    CheckpointController::Register();
    ComingFromGameplayController::Register();
    CounterUp::Register();
    Data::Register();
    DogSelectionManager::Register();
    EndTrackChange::Register();
    firebasecall::Register();
    GameHandler::Register();
    HardleManger::Register();
    LevelCompleteScript::Register();
    LevelData::Register();
    LevelIntro::Register();
    LevelItems::Register();
    LevelManger::Register();
    LevelSpawningManager::Register();
    MDJunctionControl::Register();
    MoneyCounterAdd::Register();
    ObjectiveHandler::Register();
    OffAllSounds::Register();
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
    // The promotion types join as a group: which of them are registered is decided behind this
    // call, not by lines in this list.
    RegisterPromoComponents();
}
