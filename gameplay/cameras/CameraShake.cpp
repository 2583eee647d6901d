/*
 * A countdown, restarted by each enable, decides which way the chase camera's distance moves. When
 * it runs out, Update restores the local position, hides the effects once and schedules
 * DisableScript, and meanwhile goes on closing the distance.
 */
#include "gameplay/cameras/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/ComponentRegistry.h"

namespace {
constexpr float kEffectSeconds = 4.0f;
constexpr float kFarDistance = 8.0f, kNearDistance = 6.0f;
constexpr float kBackOffRate = 3.0f, kCloseInRate = 6.0f;
constexpr float kLateSteps = 1.5f;
}  // namespace

void CameraShake::Register() {
    ComponentRegistry::Register<CameraShake>("CameraShake")
        .Field("camTransform", &CameraShake::camTransform)
        .Field("shakeDuration", &CameraShake::shakeDuration)
        .Field("decreaseFactor", &CameraShake::decreaseFactor)
        .Field("nosEffect", &CameraShake::nosEffect)
        .Method("GetNos", &CameraShake::GetNos)
        .Method("DisableScript", &CameraShake::DisableScript);
}

void CameraShake::Awake() {
    // The fallback is set in Awake so that OnEnable has a transform whose position it can store.
    if (!camTransform) camTransform = transform;
    rccCamera = GetComponentInParent<VehicleCamera>(true);
    Invoke(&CameraShake::GetNos, kLateSteps);
}

void CameraShake::GetNos() { Debug::Log("get Nos "); }

void CameraShake::OnEnable() {
    airEffect = transform->childCount() > 0 ? transform->GetChild(0)->gameObject : nullptr;
    if (camTransform) originalPos = camTransform->localPosition;
    // Overwrites whatever duration was set before enabling.
    shakeDuration = kEffectSeconds;
    if (nosEffect) nosEffect->SetActive(true);
    if (GameObject* air = airEffect.get()) {
        air->SetActive(true);
        if (auto* ps = air->GetComponent<ParticleSystem>()) ps->Play();
    }
}

void CameraShake::Update() {
    VehicleCamera* cam = rccCamera.get();
    if (shakeDuration > 0) {
        // decreaseFactor scales the countdown: 2 ends the effect after 2 s, and 0 would keep it
        // running.
        shakeDuration -= Time::deltaTime * decreaseFactor;
        if (cam && cam->distance < kFarDistance) cam->distance += kBackOffRate * Time::deltaTime;
        return;
    }
    if (cam && cam->distance > kNearDistance) cam->distance -= kCloseInRate * Time::deltaTime;
    shakeDuration = 0;
    if (camTransform) camTransform->localPosition = originalPos;
    // Update keeps coming here until the component is disabled; the flag makes sure the hiding and
    // the delayed call happen once per run.
    if (!isOnce) {
        isOnce = true;
        if (nosEffect) nosEffect->SetActive(false);
        if (airEffect) airEffect->SetActive(false);
        Invoke(&CameraShake::DisableScript, kLateSteps);
    }
}

void CameraShake::DisableScript() {
    SetEnabled(false);
    // Rearms the ending for the next enable.
    isOnce = false;
}
