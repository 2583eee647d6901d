/*
 * Registers the component classes used while a level is played, from cameras and chases to
 * forklift work, hazards, scenery, screens and triggers. Each class describes itself in its own
 * static Register, and this function only decides which classes take part. The 76 headers match
 * the 76 calls one to one, though the headers are grouped by folder and the calls are roughly
 * alphabetical. There is no guard against a second run: calling the function again repeats all the
 * Register calls.
 */
#include "gameplay/GameplayComponents.h"

#include "gameplay/cameras/CamRotate.h"
#include "gameplay/cameras/CamWayPointController.h"
#include "gameplay/cameras/CameraRotate.h"
#include "gameplay/cameras/CameraShake.h"
#include "gameplay/cameras/CutSceneCameraActivator.h"
#include "gameplay/cameras/SecondaryCamera.h"
#include "gameplay/cameras/SpeedFeelCamera.h"
#include "gameplay/chase/ArrowPointer.h"
#include "gameplay/chase/ArrowThiefPointer.h"
#include "gameplay/chase/ChasePacer.h"
#include "gameplay/chase/DogRotationLevlScript.h"
#include "gameplay/chase/GangThief.h"
#include "gameplay/chase/NOS_Filled.h"
#include "gameplay/chase/OpponentTrigger.h"
#include "gameplay/chase/PlayerAnimationController.h"
#include "gameplay/chase/PoliceCatchManager.h"
#include "gameplay/chase/PoliceManReached.h"
#include "gameplay/chase/TestingScript.h"
#include "gameplay/chase/WaypointReached.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelData.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/LevelSpawningManager.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "gameplay/driving/RCCButtons.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/driving/TrainSoundscape.h"
#include "gameplay/forklift/CarriedLoad.h"
#include "gameplay/forklift/ForkLifter.h"
#include "gameplay/forklift/LoadingBay.h"
#include "gameplay/forklift/PropsTrigger.h"
#include "gameplay/forklift/TriggerParking.h"
#include "gameplay/hazards/FlyingVehicleHitCameraControl.h"
#include "gameplay/hazards/FlyingVehicleHitController.h"
#include "gameplay/hazards/FlyingVehiclePath.h"
#include "gameplay/hazards/FlyingVehicleTrigger.h"
#include "gameplay/hazards/FlyingVehicleTriggerWOCutScene.h"
#include "gameplay/objectives/ObjectiveHandler.h"
#include "gameplay/scenery/ActiveAfterEnable.h"
#include "gameplay/scenery/Aniamtion.h"
#include "gameplay/scenery/ChangeEnviroment.h"
#include "gameplay/scenery/CollectionCheck.h"
#include "gameplay/scenery/EnableEffect.h"
#include "gameplay/scenery/LightAnimation.h"
#include "gameplay/scenery/Rotate.h"
#include "gameplay/scenery/RotateTyres.h"
#include "gameplay/scenery/TextureManger.h"
#include "gameplay/scenery/WaterAnimation.h"
#include "gameplay/screens/ComingFromGameplayController.h"
#include "gameplay/screens/DriveGuide.h"
#include "gameplay/screens/LevelCompleteScript.h"
#include "gameplay/screens/LevelHud.h"
#include "gameplay/screens/LevelIntro.h"
#include "gameplay/screens/LevelItems.h"
#include "gameplay/screens/MoneyCounterAdd.h"
#include "gameplay/screens/PromptAnswer.h"
#include "gameplay/screens/PromptHint.h"
#include "gameplay/screens/ReplayKeeper.h"
#include "gameplay/screens/SoundCaption.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/AutoTrackChanger.h"
#include "gameplay/triggers/ChangeHeight.h"
#include "gameplay/triggers/ChangeSpeedLimit.h"
#include "gameplay/triggers/Checkpoint.h"
#include "gameplay/triggers/CheckpointController.h"
#include "gameplay/triggers/CounterUp.h"
#include "gameplay/triggers/EndTrackChange.h"
#include "gameplay/triggers/FailStatement.h"
#include "gameplay/triggers/HardleManger.h"
#include "gameplay/triggers/SignalEnd.h"
#include "gameplay/triggers/SignalManager.h"
#include "gameplay/triggers/StopZone.h"
#include "gameplay/triggers/TimeController.h"
#include "gameplay/triggers/TrackChanger.h"
#include "gameplay/triggers/TriggerObject.h"

// Calling each Register by name also ties the class to the program at link time. A component that
// is otherwise mentioned only in scene text would have no reference from code, and a linker may
// leave such an object file out of a static library. Dropping a line here can therefore cost both
// the registration and the class itself.
void RegisterGameplayComponents() {
    ActiveAfterEnable::Register();
    // The spelling of a class name matters beyond C++. Register hands the registry a separate
    // string, as CamWayPointController does, and scene text selects a component by that string in
    // its "type" member. Renaming the class alone leaves existing scenes working; changing the
    // string breaks the ones that use it.
    Aniamtion::Register();
    ArrowPointer::Register();
    ArrowThiefPointer::Register();
    AutoTrackChanger::Register();
    CameraRotate::Register();
    CameraShake::Register();
    CamRotate::Register();
    // This Register publishes two fields, nextDestinationPoint and isLastDestination, which a
    // scene can then fill in. The camera reference it also uses is not published, because Start
    // looks it up by tag.
    CamWayPointController::Register();
    CarriedLoad::Register();
    ChangeEnviroment::Register();
    ChangeHeight::Register();
    ChangeSpeedLimit::Register();
    Checkpoint::Register();
    CheckpointController::Register();
    CollectionCheck::Register();
    ComingFromGameplayController::Register();
    CounterUp::Register();
    CutSceneCameraActivator::Register();
    DogRotationLevlScript::Register();
    EnableEffect::Register();
    EndTrackChange::Register();
    FailStatement::Register();
    FlyingVehicleHitCameraControl::Register();
    FlyingVehicleHitController::Register();
    FlyingVehiclePath::Register();
    FlyingVehicleTrigger::Register();
    // Registered apart from FlyingVehicleTrigger: they are two classes with a line each, so taking
    // one out leaves the other in place.
    FlyingVehicleTriggerWOCutScene::Register();
    ForkLifter::Register();
    LoadingBay::Register();
    GameHandler::Register();
    GangThief::Register();
    HardleManger::Register();
    LevelCompleteScript::Register();
    LevelData::Register();
    // From here to SoundCaption the alphabetical order is broken, as it is at LoadingBay,
    // ChasePacer and SpeedFeelCamera. Search the whole list before adding a class, or it may end
    // up registered twice.
    DriveGuide::Register();
    LevelHud::Register();
    PromptAnswer::Register();
    PromptHint::Register();
    ReplayKeeper::Register();
    SoundCaption::Register();
    LevelIntro::Register();
    LevelItems::Register();
    LevelManger::Register();
    LevelSpawningManager::Register();
    LightAnimation::Register();
    MDJunctionControl::Register();
    MoneyCounterAdd::Register();
    NOS_Filled::Register();
    ObjectiveHandler::Register();
    OpponentTrigger::Register();
    PlayerAnimationController::Register();
    PoliceCatchManager::Register();
    ChasePacer::Register();
    PoliceManReached::Register();
    PropsTrigger::Register();
    RCCButtons::Register();
    Rotate::Register();
    RotateTyres::Register();
    SecondaryCamera::Register();
    SpeedFeelCamera::Register();
    SignalEnd::Register();
    SignalManager::Register();
    StopZone::Register();
    TestingScript::Register();
    TextureManger::Register();
    TimeController::Register();
    TrackChanger::Register();
    TrainCarManager::Register();
    TrainManager::Register();
    // TrainCarManager and TrainManager are also registered by RegisterGameComponents, but this
    // class is not. A program that ran only that function would not get it from there.
    TrainSoundscape::Register();
    TriggerObject::Register();
    TriggerParking::Register();
    UIManagerObject::Register();
    WaterAnimation::Register();
    WaypointReached::Register();
}
