/*
 * Turns time spent inside a zone tagged Park into gauge fill, a fixed amount per OnTriggerStay
 * call. When the gauge is full, the vehicle's controller is switched off, its body made kinematic,
 * one objective reported and the zone destroyed. isPark records that this has happened.
 */
#include "gameplay/forklift/TriggerParking.h"

#include <algorithm>

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "gameplay/objectives/ObjectiveHandler.h"

namespace {
// Fill depends on the number of calls, not on elapsed time: an empty gauge needs about 100.
constexpr float kFillPerStep = 0.01f;
}

void TriggerParking::Register() {
    ComponentRegistry::Register<TriggerParking>("TriggerParking")
        .Field("image", &TriggerParking::image)
        .Field("isPark", &TriggerParking::isPark);
}

void TriggerParking::OnTriggerEnter(Collider& other) { Debug::Log(other.gameObject->name); }

void TriggerParking::OnTriggerStay(Collider& other) {
    GameObject* zone = other.gameObject;
    Image* gauge = image.get();
    if (!zone->CompareTag(Tags::Park) || !gauge) return;
    // Never past full: a finished vehicle in another zone fills the gauge and completes nothing.
    gauge->SetFillAmount(std::min(1.0f, gauge->fillAmount() + kFillPerStep));
    // Repeated float additions of 0.01 can end just short of 1, hence the tolerance. isPark stops
    // a second completion.
    if (gauge->fillAmount() < 1.0f - 1e-4f || isPark) return;
    gauge->SetFillAmount(0.0f);
    if (auto* vehicle = GetComponent<VehicleController>()) {
        vehicle->SetEnabled(false);
        if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    }
    if (ObjectiveHandler* objectives = ObjectiveHandler::instance) objectives->Progressed();
    isPark = true;
    Destroy(zone);
}
