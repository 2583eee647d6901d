/*
 * Moves the forks up or down at one fixed speed, with the lever giving only the direction. The
 * lever is read each frame from a static value of SliderHandler, and leaving a trigger tagged Park
 * clears ispark.
 */
#include "gameplay/forklift/ForkLifter.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"
#include "menus/SliderHandler.h"

namespace {
constexpr float kDeadZone = 0.4f;
constexpr float kRate = 0.03f;
constexpr float kLow = -0.1f, kHigh = 0.1f;
constexpr float kForkZ = 0.1238635f;
}  // namespace

void ForkLifter::Register() {
    ComponentRegistry::Register<ForkLifter>("ForkLifter")
        .Field("FrontLifter", &ForkLifter::FrontLifter)
        .Field("slider", &ForkLifter::slider)
        .Field("ispark", &ForkLifter::ispark);
}

void ForkLifter::Awake() {
    if (slider) slider->SetActive(true);
}

void ForkLifter::Update() {
    Transform* forks = FrontLifter.get();
    if (!forks) return;
    const float v = SliderHandler::Slider7Val;
    float dir = v > kDeadZone ? 1.0f : (v < -kDeadZone ? -1.0f : 0.0f);
    if (dir == 0) return;
    // At 0.03 units a second, the full travel of 0.2 takes about 6.7 s, however far the lever is
    // pushed.
    float y = Mathf::Clamp(forks->localPosition.y + dir * kRate * Time::deltaTime, kLow, kHigh);
    forks->localPosition = {0.0f, y, kForkZ};
}

void ForkLifter::OnTriggerExit(Collider& other) {
    if (other.gameObject->CompareTag(Tags::Park)) ispark = false;
}
