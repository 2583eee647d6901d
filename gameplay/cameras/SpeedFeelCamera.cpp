#include "gameplay/cameras/SpeedFeelCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SmoothFollow.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainManager.h"

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kSwayHz = 0.55f;  // the slow roll of the car on its springs
constexpr float kBobHz = 1.7f;
// The sleepers start to run together past a tenth of full speed, most of the way by six tenths,
// and never quite vanish.
constexpr float kSmearFrom = 0.1f;
constexpr float kSmearFull = 0.6f;
constexpr float kSmearMost = 0.9f;
}  // namespace

void SpeedFeelCamera::Register() {
    ComponentRegistry::Register<SpeedFeelCamera>("SpeedFeelCamera")
        .Field("train", &SpeedFeelCamera::train)
        .Field("fullSpeed", &SpeedFeelCamera::fullSpeed)
        .Field("fieldOfViewGain", &SpeedFeelCamera::fieldOfViewGain)
        .Field("swayHeight", &SpeedFeelCamera::swayHeight)
        .Field("swaySide", &SpeedFeelCamera::swaySide)
        .Field("swayRoll", &SpeedFeelCamera::swayRoll)
        .Field("railLength", &SpeedFeelCamera::railLength)
        .Field("weightPitch", &SpeedFeelCamera::weightPitch)
        .Field("maxPitch", &SpeedFeelCamera::maxPitch)
        .Field("response", &SpeedFeelCamera::response);
}

void SpeedFeelCamera::Start() {
    camera_ = GetComponent<Camera>();
    follow_ = GetComponent<SmoothFollow>();
    if (camera_) baseFov_ = camera_->fieldOfView;
    if (!train && LevelManger::instance && LevelManger::instance->selectPlayer)
        train = LevelManger::instance->selectPlayer->GetComponent<TrainManager>();
    if (train) lastSpeed_ = train->Speed;
}

void SpeedFeelCamera::Update() {
    // Take the last sway off while the camera stands where it was left, before the rig reads it.
    if (applied_ && (transform->position() - placed_).sqrMagnitude() < 1e-8f)
        transform->SetPosition(transform->position() - offset_);
    applied_ = false;
}

void SpeedFeelCamera::LateUpdate() {
    float dt = Time::deltaTime;
    if (!camera_ || dt <= 0.0f) return;
    // Also the trains that are not chosen: a camera without one feels nothing.
    TrainManager* t = train.get();
    float speed = t && t->gameObject->activeInHierarchy() ? std::fabs(t->Speed) : 0.0f;
    float ease = Mathf::Clamp01(response * dt);
    level_ += (Mathf::Clamp01(speed / fullSpeed) - level_) * ease;
    float accel = t ? (t->Speed - lastSpeed_) / dt : 0.0f;
    lastSpeed_ = t ? t->Speed : 0.0f;
    pitch_ += (Mathf::Clamp(-accel * weightPitch, -maxPitch, maxPitch) - pitch_) * ease;
    camera_->fieldOfView = baseFov_ + fieldOfViewGain * level_;
    camera_->motionSmear = Mathf::Clamp01((level_ - kSmearFrom) / (kSmearFull - kSmearFrom)) * kSmearMost;

    // Sway only on the follow rig's view: the orbit at the station and the staged shots are still.
    if (!follow_ || !follow_->enabled()) return;
    float time = Time::time;
    float along = t ? t->DistanceDriven() : 0.0f;
    float side = swaySide * level_ * std::sin(kTau * kSwayHz * time);
    float bob = swayHeight * level_ *
                (0.6f * std::sin(kTau * kBobHz * time) + 0.4f * std::sin(kTau * along / std::max(railLength, 0.1f)));
    float roll = swayRoll * level_ * std::sin(kTau * kSwayHz * time + 1.0f);
    offset_ = transform->right() * side + transform->up() * bob;
    transform->SetPosition(transform->position() + offset_);
    transform->SetRotation(transform->rotation() * Quaternion::Euler(pitch_, 0.0f, roll));
    placed_ = transform->position();
    applied_ = true;
}
