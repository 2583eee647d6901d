/*
 * Keeps the camera's place as a yaw and pitch around the target. LateUpdate and Orbit change the
 * angles, and Place turns them into a position and a look direction.
 */
#include "engine/kits/OrbitCamera.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void OrbitCamera::OnEnable() {
    Transform* t = target.get();
    if (!t) return;
    Vector3 away = transform->position() - t->position();
    // Inverts the offset used in Place: a camera straight behind on -z gives yaw 0. Directly above
    // or below the target, the old yaw stays.
    if (away.x != 0.0f || away.z != 0.0f) yaw = std::atan2(-away.x, -away.z) * Mathf::Rad2Deg;
}

void OrbitCamera::LateUpdate() {
    yaw += orbitSpeed * Time::deltaTime;
    Place();
}

void OrbitCamera::Orbit(float yawDegrees, float pitchDegrees) {
    yaw += yawDegrees;
    // Stopping short of 90 degrees keeps the view from lining up with the vertical.
    pitch = Mathf::Clamp(pitch + pitchDegrees, -89.0f, 89.0f);
    Place();
}

void OrbitCamera::Place() {
    Transform* t = target.get();
    if (!t) return;
    if (yaw >= 360.0f || yaw <= -360.0f) yaw = std::fmod(yaw, 360.0f);
    Vector3 centre = t->position();
    transform->SetPosition(centre + Quaternion::Euler(pitch, yaw, 0) * Vector3(0, 0, -distance));
    transform->LookAt(centre);
}
