/*
 * Holds the train and plays a cut-scene when the player enters, then gives control back. Entry
 * sets the throttle range to zero, puts the brake down and schedules both PauseForCutScene and
 * ResumeGame, which swap the cameras and canvas one way and back. Start resolves selectedTrain
 * from the saved choice; TrainSlider and the camera control both depend on it.
 */
#include "gameplay/hazards/FlyingVehicleTrigger.h"

#include "common/Show.h"
#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/hazards/FlyingVehicleHitCameraControl.h"
#include "progress/PrefsManager.h"

namespace {
constexpr float kCutSceneDelay = 0.5f;
// Both delays count from entry, so the cut-scene view lasts 9.5 s, from 0.5 to 10.
constexpr float kResumeDelay = 10.0f;
}  // namespace

void FlyingVehicleTrigger::Register() {
    ComponentRegistry::Register<FlyingVehicleTrigger>("FlyingVehicleTrigger")
        .Field("flyingVehicle", &FlyingVehicleTrigger::flyingVehicle)
        .Field("cutSceneCamera", &FlyingVehicleTrigger::cutSceneCamera)
        .Field("mainCamera", &FlyingVehicleTrigger::mainCamera)
        .Field("gameplayCanvas", &FlyingVehicleTrigger::gameplayCanvas)
        .Field("allTrains", &FlyingVehicleTrigger::allTrains)
        .Method("PauseForCutScene", &FlyingVehicleTrigger::PauseForCutScene)
        .Method("ResumeGame", &FlyingVehicleTrigger::ResumeGame);
}

// A limit of 60 gives 40 / 4 + 20 = 30; 45 gives 25 / 4 = 6, so 26; 20 gives 20.
int FlyingVehicleTrigger::ResumeThrottleFor(int speedLimit) { return (speedLimit - 20) / 4 + 20; }

void FlyingVehicleTrigger::Start() {
    // With several zones the first to start keeps Instance, and the camera control reads its
    // selectedTrain; the others still work as zones.
    if (!Instance) Instance = this;
    int index = PrefsManager::GetSelectedPlayerValue();
    // An index outside allTrains leaves no train, and the throttle steps are then skipped.
    selectedTrain = index >= 0 && index < static_cast<int>(allTrains.size()) ? allTrains[index] : Ref<GameObject>();
}

void FlyingVehicleTrigger::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Slider* FlyingVehicleTrigger::TrainSlider() const {
    GameObject* train = selectedTrain.get();
    auto* manager = train ? train->GetComponentInChildren<TrainManager>(true) : nullptr;
    return manager ? manager->slider.get() : nullptr;
}

void FlyingVehicleTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag(Tags::Player)) return;
    // Switching the box off keeps later entries from starting the sequence again.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (Slider* s = TrainSlider()) s->SetMaxValue(0.0f);
    Show(flyingVehicle, true);
    if (GameHandler* cab = GameHandler::Instance) cab->breakeDown();
    Invoke(&FlyingVehicleTrigger::PauseForCutScene, kCutSceneDelay);
    Invoke(&FlyingVehicleTrigger::ResumeGame, kResumeDelay);
}

void FlyingVehicleTrigger::PauseForCutScene() {
    Show(cutSceneCamera, true);
    if (auto* cams = FlyingVehicleHitCameraControl::Instance.get()) cams->MakeTopCamera();
    Show(mainCamera, false);
    Show(gameplayCanvas, false);
}

// Undoes the entry and cut-scene steps, but does not reset the follow camera's distance, height or
// target; that is left to MakeNormalCamera.
void FlyingVehicleTrigger::ResumeGame() {
    // With no level manager the limit of 20 gives a throttle maximum of 20.
    int limit = LevelManger::instance ? LevelManger::instance->SpeedLimit : 20;
    if (Slider* s = TrainSlider()) s->SetMaxValue(static_cast<float>(ResumeThrottleFor(limit)));
    if (GameHandler* cab = GameHandler::Instance) cab->breakeUp();
    Show(mainCamera, true);
    Show(cutSceneCamera, false);
    Show(gameplayCanvas, true);
}
