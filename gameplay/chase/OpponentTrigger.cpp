/*
 * Reacts to what the vehicle drives into by tag: the finish disables its controller and stops its
 * counter, while a boost pick-up is hidden and the matching flames are lit. The pick-up tests do
 * not depend on the finish flag, so they still work after the finish.
 */
#include "gameplay/chase/OpponentTrigger.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/kits/VehicleController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/triggers/CounterUp.h"

namespace {
// The object is activated before Play, so the particles start on something already shown. An empty
// reference is skipped.
void Light(const Ref<GameObject>& flames) {
    GameObject* f = flames.get();
    if (!f) return;
    f->SetActive(true);
    if (auto* ps = f->GetComponent<ParticleSystem>()) ps->Play();
}
}  // namespace

void OpponentTrigger::Register() {
    ComponentRegistry::Register<OpponentTrigger>("OpponentTrigger")
        .Field("blueNos", &OpponentTrigger::blueNos)
        .Field("yellowNos", &OpponentTrigger::yellowNos)
        .Field("IsOnce", &OpponentTrigger::IsOnce);
}

void OpponentTrigger::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject;
    // `IsOnce` starts true and means the finish is still to come; clearing it makes later finish
    // contacts do nothing.
    if (o->CompareTag(Tags::Finish) && IsOnce) {
        IsOnce = false;
        if (auto* car = GetComponent<VehicleController>()) car->SetEnabled(false);
        if (auto* counter = GetComponent<CounterUp>()) counter->stopTimer = true;
    }
    if (o->CompareTag(Tags::BlueNos)) {
        o->SetActive(false);
        Light(blueNos);
    }
    if (o->CompareTag(Tags::YellowNos)) {
        o->SetActive(false);
        Light(yellowNos);
        Debug::Log(gameObject->name + " " + o->name);
    }
}
