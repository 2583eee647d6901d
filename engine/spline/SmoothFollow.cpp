/*
 * Places a camera behind and above its target each LateUpdate, easing height and turn by damping
 * times frame time, clamped to a full step; SnapToTarget takes the full step at once.
 */
#include "engine/spline/SmoothFollow.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
float DeltaAngle(float from, float to) {
    // Gives the short way round: from 350 to 10, fmod leaves -340 and adding 360 makes it 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void SmoothFollow::LateUpdate() {
    float dt = Time::deltaTime;
    Follow(Mathf::Clamp01(heightDamping * dt), Mathf::Clamp01(rotationDamping * dt));
}

void SmoothFollow::SnapToTarget() { Follow(1.0f, 1.0f); }

void SmoothFollow::Follow(float heightStep, float rotationStep) {
    Transform* t = target.get();
    if (!t) return;
    Vector3 targetPos = t->position();
    // Only the turn about the vertical is followed, so the camera does not roll with the target.
    float wantedAngle = t->eulerAngles().y;
    float wantedHeight = targetPos.y + height;
    float angle = transform->eulerAngles().y;
    angle += DeltaAngle(angle, wantedAngle) * rotationStep;
    float y = Mathf::LerpUnclamped(transform->position().y, wantedHeight, heightStep);
    Vector3 pos = targetPos - Quaternion::Euler(0, angle, 0) * Vector3::forward() * distance;
    // The eased height replaces the one from the offset.
    pos.y = y;
    transform->SetPosition(pos);
    transform->LookAt(targetPos);
}
