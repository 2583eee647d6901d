/*
 * Update samples the curve at a running time and, once past the last key, either restarts or
 * switches the light off. Looping wins when both flags are set.
 */
#include "gameplay/scenery/LightAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/serialization/ComponentRegistry.h"

void LightAnimation::Register() {
    ComponentRegistry::Register<LightAnimation>("LightAnimation")
        .Field("lightIntenseCurve", &LightAnimation::lightIntenseCurve)
        .Field("m_DefaultIntensity", &LightAnimation::m_DefaultIntensity)
        .Field("disableOnAnimEnd", &LightAnimation::disableOnAnimEnd)
        .Field("m_LoopAnimation", &LightAnimation::m_LoopAnimation)
        .Field("lightIntenseAnimTime", &LightAnimation::lightIntenseAnimTime);
}

void LightAnimation::Update() {
    Light* light = GetComponent<Light>();
    if (!light) return;
    const float last = lightIntenseCurve.lastKeyTime();
    // Checked before the time advances: with a last key at 1.0 and 0.4 s frames, samples fall at
    // 0, 0.4 and 0.8.
    if (lightIntenseAnimTime <= last) {
        light->intensity = lightIntenseCurve.Evaluate(lightIntenseAnimTime);
        lightIntenseAnimTime += Time::deltaTime;
    } else if (m_LoopAnimation) {
        // One frame shows the default intensity before the curve restarts.
        light->intensity = m_DefaultIntensity;
        lightIntenseAnimTime = 0;
    } else if (disableOnAnimEnd) {
        light->SetEnabled(false);
    }
}
