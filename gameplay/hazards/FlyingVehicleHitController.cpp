/*
 * Runs the crash sequence as delayed steps that start when something tagged FlyingVehicle enters
 * the trigger. Entry announces the hit and slows time; Crash, ResumeTimeScale and FailLevel follow
 * through Invoke, and otherThatHit carries the vehicle from entry to Crash. Wrecking and failing
 * are passed on to TriggerObject, and are skipped if there is none.
 */
#include "gameplay/hazards/FlyingVehicleHitController.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/kits/MeshExplosion.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/triggers/TriggerObject.h"

namespace {
constexpr float kHitTimeScale = 0.1f;
constexpr float kCrashDelay = 0.1f;
constexpr float kResumeDelay = 1.0f;
constexpr float kFailDelay = 6.0f;
constexpr float kFadeDelay = 4.0f;
}  // namespace

void FlyingVehicleHitController::Register() {
    ComponentRegistry::Register<FlyingVehicleHitController>("FlyingVehicleHitController")
        .Field("gameplayCanvas", &FlyingVehicleHitController::gameplayCanvas)
        .Method("Fade", &FlyingVehicleHitController::Fade);
}

void FlyingVehicleHitController::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag(Tags::FlyingVehicle)) return;
    Debug::Log("Crashed and other's name = " + other.gameObject->name);
    otherThatHit = other.gameObject;
    // Listeners run while the time scale still has its old value.
    onFlyingVehicleHit.Invoke();
    Time::timeScale = kHitTimeScale;
    Invoke(&FlyingVehicleHitController::Crash, kCrashDelay);
    Invoke(&FlyingVehicleHitController::ResumeTimeScale, kResumeDelay);
    Invoke(&FlyingVehicleHitController::FailLevel, kFailDelay);
}

void FlyingVehicleHitController::Crash() {
    if (TriggerObject* t = TriggerObject::Instance) t->Crashed();
    // The vehicle is looked up again because it may have gone during the delay.
    if (GameObject* vehicle = otherThatHit.get()) MeshExplosion::Explode(vehicle);
    Invoke(&FlyingVehicleHitController::FailLevel, kFailDelay);
}

// Sets normal speed outright; a different scale in force before the hit is not brought back.
void FlyingVehicleHitController::ResumeTimeScale() { Time::timeScale = 1.0f; }

void FlyingVehicleHitController::FailLevel() {
    if (TriggerObject* t = TriggerObject::Instance) t->LevelFail();
}

// Not part of the crash sequence above: it is registered by name for calls from outside.
void FlyingVehicleHitController::Fade() {
    if (gameplayCanvas) gameplayCanvas->SetActive(false);
    if (TriggerObject* t = TriggerObject::Instance) t->PlayFade(kFadeDelay);
}
