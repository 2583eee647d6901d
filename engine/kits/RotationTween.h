#pragma once
// Turns its object between two local Euler angles, forward (from -> to) or in reverse, in the
// manner of UI-kit tweeners: enabling the component plays it on in its current direction from
// where it stands, and it disables itself when it arrives. Playing the other way mid-turn carries
// on from the current angle, so a reverse never jumps.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class RotationTween : public Component {
public:
    Vector3 from;
    Vector3 to;
    float duration = 1.0f;
    Ease ease = Ease::Linear;
    // Progress along from -> to, 0..1 (state).
    float factor = 0.0f;
    bool forward = true;  // direction of the next play (state)

    void OnEnable() override;
    void OnDisable() override;

    void PlayForward();
    void PlayReverse();
    // Puts the object at the start angle of the current direction without playing.
    void ResetToBeginning();
    bool isPlaying() const { return tween_.IsActive(); }

private:
    void Play();
    void Apply();
    Tween tween_;
};
