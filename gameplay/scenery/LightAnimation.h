#pragma once
// Plays a light's intensity along a curve: once, in a loop, or ending with the light off.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

class LightAnimation : public Component {
public:
    static void Register();

    AnimationCurve lightIntenseCurve;
    float m_DefaultIntensity = 1.0f;
    bool disableOnAnimEnd = false;
    bool m_LoopAnimation = false;
    float lightIntenseAnimTime = 0.0f;

    void Update() override;
};
