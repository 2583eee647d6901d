/*
 * Each frame compares the z of the train's first car with this object's own z, then sets gas and
 * brake from the gap. Both are taken to run towards growing z. Without a chosen train that has
 * cars, nothing is updated and the pedals keep their last values.
 */
#include "gameplay/chase/ChasePacer.h"

#include "engine/core/GameObject.h"
#include "engine/kits/VehicleController.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"

namespace {
constexpr float kGapPerGas = 15.0f;  // units of gap that call for full gas
}

void ChasePacer::Register() {
    ComponentRegistry::Register<ChasePacer>("ChasePacer")
        .Field("lead", &ChasePacer::lead)
        .Field("releaseAt", &ChasePacer::releaseAt)
        .Field("scene", &ChasePacer::scene)
        .Field("sceneFrom", &ChasePacer::sceneFrom);
}

void ChasePacer::Update() {
    LevelManger* level = LevelManger::instance;
    GameObject* go = level ? level->selectPlayer.get() : nullptr;
    auto* train = go ? go->GetComponent<TrainManager>() : nullptr;
    if (!train || train->Cars.empty()) return;
    float front = train->Cars[0]->transform->position().z;
    float z = transform->position().z;
    gap_ = z - front;
    // Done before the car is checked, so the scene still appears when the vehicle is disabled.
    if (GameObject* s = scene.get(); s && !s->activeSelf() && front >= sceneFrom) s->SetActive(true);
    auto* car = GetComponent<VehicleController>();
    if (!car || !car->enabled()) return;
    // Ahead of its place it eases off (and stops while the train waits); behind, it catches up.
    car->gasInput = z >= releaseAt ? 1.0f : Mathf::Clamp01((front + lead - z) / kGapPerGas);
    // With the front at 100 and `lead` 30, the car's place is 130: at z 122.5 the gas is 0.5, from
    // 130 on it is 0, and past 145 it brakes.
    car->brakeInput = z < releaseAt && z > front + lead + kGapPerGas ? 1.0f : 0.0f;
}
