/*
 * Sets the distance, height and target of the SmoothFollow on mainCamera for one of two views.
 * MakeTopCamera and MakeNormalCamera both go through Point, which finds the target on the train
 * held by FlyingVehicleTrigger. The normal view also answers TriggerObject::onNormalCamera, a
 * subscription held from Start to OnDestroy.
 */
#include "gameplay/hazards/FlyingVehicleHitCameraControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SmoothFollow.h"
#include "gameplay/hazards/FlyingVehicleTrigger.h"
#include "gameplay/triggers/TriggerObject.h"

void FlyingVehicleHitCameraControl::Register() {
    ComponentRegistry::Register<FlyingVehicleHitCameraControl>("FlyingVehicleHitCameraControl")
        .Field("mainCamera", &FlyingVehicleHitCameraControl::mainCamera)
        .Method("MakeTopCamera", &FlyingVehicleHitCameraControl::MakeTopCamera)
        .Method("MakeNormalCamera", &FlyingVehicleHitCameraControl::MakeNormalCamera);
}

void FlyingVehicleHitCameraControl::Start() {
    // A duplicate destroys its whole object before subscribing, and since it never became
    // Instance, OnDestroy leaves the first one's registration alone.
    if (Instance) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    listener_ = TriggerObject::onNormalCamera.AddListener([this] { MakeNormalCamera(); }, this);
}

void FlyingVehicleHitCameraControl::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    TriggerObject::onNormalCamera.RemoveListener(listener_);
}

void FlyingVehicleHitCameraControl::MakeTopCamera() {
    Debug::Log("I worked");
    Point(63.0f, 22.0f, true);
}

void FlyingVehicleHitCameraControl::MakeNormalCamera() {
    Debug::Log("I worked");
    Point(20.0f, 5.0f, false);
}

void FlyingVehicleHitCameraControl::Point(float distance, float height, bool top) {
    auto* follow = mainCamera ? mainCamera->GetComponent<SmoothFollow>() : nullptr;
    if (!follow) return;
    // Distance and height are applied before the train is looked up, so they change even when no
    // target can be found and the old one stays.
    follow->distance = distance;
    follow->height = height;
    // The views belong to the train the cut-scene zone chose.
    FlyingVehicleTrigger* zone = FlyingVehicleTrigger::Instance;
    GameObject* train = zone ? zone->selectedTrain.get() : nullptr;
    auto* dispatcher = train ? train->GetComponentInChildren<TriggerObject>(true) : nullptr;
    if (!dispatcher) return;
    // The normal view needs at least one entry in allCameras; an empty list keeps the current
    // target.
    GameObject* view = top ? dispatcher->topCamera.get()
                           : (dispatcher->allCameras.empty() ? nullptr : dispatcher->allCameras[0].get());
    if (view) follow->target = view->transform;
}
