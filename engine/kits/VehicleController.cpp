/*
 * Each frame turns the inputs into a signed speed, turns the object by steering, and moves it
 * through its Rigidbody or, without a movable one, by position. The engine volume then follows the
 * speed. OnEnable and OnDisable keep activePlayerVehicle pointing at the enabled player vehicle.
 */
#include "engine/kits/VehicleController.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/physics/Rigidbody.h"

void VehicleController::ReadButtons() {
    auto pressed = [](const Ref<VehicleUIButton>& b) { return b && b->pressing; };
    // Inputs without a button keep the value set by code.
    if (gasButton) gasInput = pressed(gasButton) ? 1.0f : 0.0f;
    if (brakeButton) brakeInput = pressed(brakeButton) ? 1.0f : 0.0f;
    if (leftButton || rightButton)
        steerInput = (pressed(rightButton) ? 1.0f : 0.0f) - (pressed(leftButton) ? 1.0f : 0.0f);
}

void VehicleController::Update() {
    float dt = Time::deltaTime;
    boostAmount = Mathf::Clamp(boostAmount + boostRefill * dt, 0.0f, 100.0f);
    if (canControl) ReadButtons();
    // Without control all inputs read as zero, so the vehicle rolls to a stop instead of halting
    // at once.
    float gas = canControl ? Mathf::Clamp(gasInput, -1.0f, 1.0f) : 0.0f;
    float brake = canControl ? Mathf::Clamp01(brakeInput) : 0.0f;
    float steer = canControl ? Mathf::Clamp(steerInput, -1.0f, 1.0f) : 0.0f;

    if (brake > 0.0f || gas == 0.0f) {
        float slow = (brake > 0.0f ? brakeDecel * brake : rollingDecel) * dt;
        // Slowing works against the sign of the speed and ends at exactly zero, so braking never
        // pushes the vehicle the other way.
        speed = std::fabs(speed) <= slow ? 0.0f : speed - std::copysign(slow, speed);
    }
    if (gas != 0.0f) speed = Mathf::Clamp(speed + gas * acceleration * dt, -maxSpeed, maxSpeed);

    // At half of maxSpeed the turn rate is half of steerRate; in reverse the ratio is negative and
    // the turn flips.
    if (speed != 0.0f && maxSpeed > 0.0f) transform->Rotate(Vector3(0, steer * steerRate * dt * (speed / maxSpeed), 0));
    Vector3 step = transform->forward() * speed;
    if (auto* body = GetComponent<Rigidbody>(); body && !body->isKinematic) {
        // Keeps the body's vertical velocity, so gravity and bumps still act on it.
        step.y = body->velocity.y;
        body->velocity = step;
    } else {
        transform->SetPosition(transform->position() + step * dt);
    }

    if (audioMode == AudioMode::On && engineSound && maxSpeed > 0.0f)
        engineSound->volume = idleVolume + (1.0f - idleVolume) * Mathf::Clamp01(std::fabs(speed) / maxSpeed);
}

std::vector<AudioSource*> VehicleController::AudioSources() const {
    return gameObject->GetComponentsInChildren<AudioSource>();
}

void VehicleController::OnEnable() {
    if (isPlayerVehicle) activePlayerVehicle = this;
}

void VehicleController::OnDisable() {
    // Clears the pointer only if it is still this one, as another vehicle may have taken it over.
    if (activePlayerVehicle == this) activePlayerVehicle = nullptr;
}
