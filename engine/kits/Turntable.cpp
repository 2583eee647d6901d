/*
 * Advances a stored Y angle each frame, wraps it at 360 degrees and writes it back.
 */
#include "engine/kits/Turntable.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Turntable::Awake() { euler_ = transform->localEulerAngles(); }

void Turntable::Update() {
    euler_.y = std::fmod(euler_.y + degreesPerSecond * Time::unscaledDeltaTime, 360.0f);
    transform->SetLocalEulerAngles(euler_);
}
