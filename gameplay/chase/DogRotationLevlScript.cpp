/*
 * Works out each frame's rotation from the one captured when the turn began and the time elapsed
 * since, so rounding does not build up during a turn. Each enable captures afresh.
 */
#include "gameplay/chase/DogRotationLevlScript.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"

namespace {
constexpr float kSpinSeconds = 2.0f;
}

void DogRotationLevlScript::Register() { ComponentRegistry::Register<DogRotationLevlScript>("DogRotationLevlScript"); }

void DogRotationLevlScript::OnEnable() { StartSpin(); }

void DogRotationLevlScript::StartSpin() {
    captured_ = transform->localRotation;
    elapsed_ = 0;
}

void DogRotationLevlScript::Update() {
    elapsed_ += Time::deltaTime;
    if (elapsed_ >= kSpinSeconds) {
        // The finished spin hands over at its captured rotation and the next one starts at once.
        Quaternion finished = captured_;
        StartSpin();
        transform->SetRotation(finished);
        return;
    }
    // At 1 s the angle is 180 degrees; multiplying on the right turns about the object's own up
    // axis.
    transform->localRotation = captured_ * Quaternion::AngleAxis(elapsed_ / kSpinSeconds * 360.0f, Vector3::up());
}
