/*
 * Moves factor between 0 and 1 with a tween and turns it into a rotation in Apply. The component's
 * enabled state drives playback: OnEnable starts it, OnDisable kills the tween, and arrival
 * disables the component.
 */
#include "engine/kits/RotationTween.h"

#include <cmath>

#include "engine/core/Transform.h"

void RotationTween::OnEnable() { Play(); }

void RotationTween::OnDisable() { tween_.Kill(); }

void RotationTween::PlayForward() {
    forward = true;
    if (enabled())
        Play();
    else
        SetEnabled(true);
}

void RotationTween::PlayReverse() {
    forward = false;
    if (enabled())
        Play();
    else
        SetEnabled(true);
}

void RotationTween::ResetToBeginning() {
    tween_.Kill();
    factor = forward ? 0.0f : 1.0f;
    Apply();
}

void RotationTween::Play() {
    tween_.Kill();
    float goal = forward ? 1.0f : 0.0f;
    // Only the rest of the way is timed: from 0.25 forward with a duration of 2, it takes 1.5
    // seconds.
    float remaining = std::fabs(goal - factor) * duration;
    if (!(remaining > 0.0f)) {
        factor = goal;
        Apply();
        SetEnabled(false);
        return;
    }
    tween_ = Tween::Float(factor, goal, remaining,
                          [this](float f) {
                              factor = f;
                              Apply();
                          })
                 .SetEase(Ease::Linear)
                 .SetTarget(this)
                 .OnComplete([this] { SetEnabled(false); });
}

void RotationTween::Apply() {
    // The tween itself is linear and the easing is applied here, so a factor gives the same angle
    // in both directions.
    float e = Eases::Evaluate(ease, factor);
    transform->localRotation = Quaternion::Euler(Vector3::LerpUnclamped(from, to, e));
}
