/*
 * Empties the active vehicle's boost at the start, then fetches vehicle and image anew each frame,
 * so either may appear or change later.
 */
#include "gameplay/chase/NOS_Filled.h"

#include "engine/core/GameObject.h"
#include "engine/kits/VehicleController.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Image.h"

void NOS_Filled::Register() { ComponentRegistry::Register<NOS_Filled>("NOS_Filled"); }

void NOS_Filled::Start() {
    if (VehicleController* v = VehicleController::activePlayerVehicle) v->boostAmount = 0.0f;
}

void NOS_Filled::Update() {
    if (transform->childCount() == 0) return;
    auto* image = transform->GetChild(0)->gameObject->GetComponent<Image>();
    VehicleController* v = VehicleController::activePlayerVehicle;
    // A boost amount of 50 gives a fill of 0.5.
    if (image && v) image->SetFillAmount(v->boostAmount / 100.0f);
}
