/*
 * Keeps an orbit as two angles and a distance, and rebuilds the camera's rotation and position
 * from them after the frame's updates. Input changes only the wanted values (xDeg, yDeg,
 * desiredDistance); the actual rotation and distance then close part of the gap each frame. Init
 * must run before LateUpdate, as it supplies the target and the starting angles and distances.
 */
#include "gameplay/cameras/CameraRotate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/serialization/ComponentRegistry.h"

namespace {
constexpr float kStep = 0.02f;

// Angle between two vectors in degrees, 0 to 180; a zero-length vector gives 0 instead of a
// division by zero. The clamp keeps rounding from pushing the cosine outside the range acos
// accepts.
float UnsignedAngle(Vector3 a, Vector3 b) {
    float d = a.magnitude() * b.magnitude();
    if (d <= 0) return 0;
    return std::acos(Mathf::Clamp(Vector3::Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
}  // namespace

void CameraRotate::Register() {
    ComponentRegistry::Register<CameraRotate>("CameraRotate")
        .Field("targetObject", &CameraRotate::targetObject)
        .Field("targetOffset", &CameraRotate::targetOffset)
        .Field("averageDistance", &CameraRotate::averageDistance)
        .Field("maxDistance", &CameraRotate::maxDistance)
        .Field("minDistance", &CameraRotate::minDistance)
        .Field("xSpeed", &CameraRotate::xSpeed)
        .Field("ySpeed", &CameraRotate::ySpeed)
        .Field("yMinLimit", &CameraRotate::yMinLimit)
        .Field("yMaxLimit", &CameraRotate::yMaxLimit)
        .Field("zoomSpeed", &CameraRotate::zoomSpeed)
        .Field("zoomDampening", &CameraRotate::zoomDampening)
        .Field("rotateOnOff", &CameraRotate::rotateOnOff);
}

// Takes off at most one full turn before limiting: with limits -80 and 80, 370 becomes 10, while
// 100 becomes 80.
float CameraRotate::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void CameraRotate::OnEnable() { Init(); }

// Runs on each enable and puts the zoom back to averageDistance. Without a target it creates one
// straight ahead at that distance, and later enables reuse it. The position computed here is only
// stored; LateUpdate moves the camera.
void CameraRotate::Init() {
    if (!targetObject) {
        GameObject* go = GameObject::Create("Cam Target");
        go->transform->SetPosition(transform->position() + transform->forward() * averageDistance);
        targetObject = go->transform;
    }
    currentDistance = desiredDistance = averageDistance;
    position = transform->position();
    rotation = currentRotation = desiredRotation = transform->rotation();
    xDeg = UnsignedAngle(Vector3::right(), transform->right());
    yDeg = UnsignedAngle(Vector3::up(), transform->up());
    position = targetObject->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);
}

void CameraRotate::LateUpdate() {
    Transform* target = targetObject.get();
    if (!target) return;
    if (Input::GetMouseButton(2) && Input::GetKey(KeyCode::LeftAlt) && Input::GetKey(KeyCode::LeftControl)) {
        // The step is proportional to the distance, so zooming feels alike near and far: at
        // zoomSpeed 40 an axis value of 1 takes off a tenth. This branch leaves the rotation and
        // the idle timer as they are.
        desiredDistance += std::fabs(desiredDistance) * (Input::GetAxis("Mouse Y") * -kStep * zoomSpeed * 0.125f);
    } else if (Input::GetMouseButton(0)) {
        xDeg += Input::GetAxis("Mouse X") * xSpeed * kStep;
        yDeg -= Input::GetAxis("Mouse Y") * ySpeed * kStep;
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        desiredRotation = Quaternion::Euler(yDeg, xDeg, 0);
        currentRotation = transform->rotation();
        // With zoomDampening 5 the factor is 0.1, so a tenth of the remaining turn is made each
        // frame; the idle branch doubles it.
        rotation = Quaternion::Lerp(currentRotation, desiredRotation, zoomDampening * kStep);
        transform->SetRotation(rotation);
        idleTimer = 0;
        idleSmooth = 0;
    } else {
        idleTimer += kStep;
        // With rotateOnOff at 1 the spin starts after about 50 idle frames; zero or less turns it
        // off.
        if (rotateOnOff > 0 && idleTimer > rotateOnOff) {
            // The ramp feeds on itself: the first step is 0.0001 and later ones grow, up to a
            // limit of 1. At xSpeed 200 the spin then reaches 0.2 degrees a frame.
            idleSmooth = Mathf::Clamp01(idleSmooth + (idleSmooth + kStep) * 0.005f);
            xDeg += xSpeed * 0.001f * idleSmooth;
        }
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        desiredRotation = Quaternion::Euler(yDeg, xDeg, 0);
        currentRotation = transform->rotation();
        rotation = Quaternion::Lerp(currentRotation, desiredRotation, zoomDampening * kStep * 2.0f);
        transform->SetRotation(rotation);
    }
    // At distance 5 and zoomSpeed 40, a scroll value of 0.1 lowers the wanted distance by 0.4 to
    // 4.6.
    desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * kStep * zoomSpeed * std::fabs(desiredDistance);
    desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    currentDistance += (desiredDistance - currentDistance) * Mathf::Clamp01(zoomDampening * kStep);
    // The offset is subtracted in world axes, so it does not turn with the camera.
    position = target->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);
    transform->SetPosition(position);
}
