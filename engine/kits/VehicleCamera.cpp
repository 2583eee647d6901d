/*
 * Eases the camera towards a point behind and above the target.
 */
#include "engine/kits/VehicleCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void VehicleCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    Vector3 back = t->forward();
    back.y = 0;
    // A target pointing straight up or down has no level heading, so world forward stands in.
    back = back.sqrMagnitude() > 1e-6f ? back.normalized() : Vector3::forward();
    Vector3 want = t->position() - back * distance + Vector3{0, height, 0};
    // Damping 5 closes 10% of the gap in 0.02 s; the clamp prevents overshoot on long frames.
    float k = Mathf::Clamp01(damping * Time::deltaTime);
    transform->SetPosition(Vector3::Lerp(transform->position(), want, k));
    transform->LookAt(t->position() + Vector3{0, height * 0.3f, 0});
}
