/*
 * Collects forces and torques between fixed steps and turns them into motion once per step. The
 * Add calls only fill accumulators, which Integrate folds into the velocities, clears, and follows
 * by moving the transform. The world then runs TrackMotion on the bodies, after all of them have
 * been integrated, so the measured velocity covers moves made by Integrate as well as by other
 * code. Contacts later read GetPointVelocity and inverseMass.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
// Mass stands in for the inertia tensor: torque turns every body as if it were a unit sphere.
constexpr float kMinMass = 1e-7f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::~Rigidbody() {
    // A slot of zero or more means the world still lists this body, so it has to be taken out
    // before the memory goes.
    if (physicsSlot >= 0) PhysicsWorld::Instance().Unregister(this, false);
}

void Rigidbody::OnEnable() {
    // The body may have been moved while disabled; starting afresh keeps that jump out of the
    // measured velocity.
    tracked_ = false;
    PhysicsWorld::Instance().Register(this);
}

void Rigidbody::OnDisable() { PhysicsWorld::Instance().Unregister(this, true); }

bool Rigidbody::Accept(Vector3 v, const char* what) const {
    if (Finite(v)) return true;
    // A NaN would spread into the transform and everything parented to it.
    Debug::LogError(std::string("Rigidbody ") + what + " on " + (gameObject ? gameObject->name : "?") +
                    " ignored: not a finite vector");
    return false;
}

// Zero acts as infinite mass: contact resolution neither pushes a kinematic body nor changes its
// velocity.
float Rigidbody::inverseMass() const { return isKinematic ? 0.0f : 1.0f / std::max(mass, kMinMass); }

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (!Accept(f, "force")) return;
    float m = std::max(mass, kMinMass);
    // Force and Acceleration are scaled by dt in Integrate, the other two are not. With mass 2 and
    // dt 0.02, a Force of 10 adds 0.1 m/s, an Impulse of 10 adds 5 m/s.
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            force_ += f * m;
            break;
        case ForceMode::Impulse:
            deltaV_ += f / m;
            break;
        case ForceMode::VelocityChange:
            deltaV_ += f;
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (!Accept(t, "torque")) return;
    float m = std::max(mass, kMinMass);
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            torque_ += t * m;
            break;
        case ForceMode::Impulse:
            deltaW_ += t / m;
            break;
        case ForceMode::VelocityChange:
            deltaW_ += t;
            break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
    AddForce(f, mode);
    // AddForce has already reported a bad force. A bad position drops only the turning part; the
    // linear force stays.
    if (Finite(f) && Finite(p)) AddTorque(Vector3::Cross(p - position(), f), mode);
}

Vector3 Rigidbody::position() const { return transform->position(); }

Quaternion Rigidbody::rotation() const { return transform->rotation(); }

void Rigidbody::MovePosition(Vector3 p) {
    if (!Accept(p, "MovePosition")) return;
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    moveRotation_ = q.normalized();
    hasMoveRotation_ = true;
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (isKinematic) return measuredVelocity_;
    return velocity + Vector3::Cross(angularVelocity, worldPoint - position());
}

void Rigidbody::Integrate(float dt, Vector3 gravity) {
    // Requested moves come first and apply to dynamic bodies too, whose velocity then carries them
    // on from the new place.
    if (hasMovePosition_) transform->SetPosition(movePosition_);
    if (hasMoveRotation_) transform->SetRotation(moveRotation_);
    hasMovePosition_ = hasMoveRotation_ = false;
    if (isKinematic) {
        // Forces given to a kinematic body are dropped, or they would burst out once it turned
        // dynamic.
        force_ = torque_ = deltaV_ = deltaW_ = Vector3::zero();
        return;
    }
    float invMass = 1.0f / std::max(mass, kMinMass);
    velocity += (force_ * invMass + (useGravity ? gravity : Vector3::zero())) * dt + deltaV_;
    // The clamp stops strong drag from reversing the motion: drag 100 at dt 0.02 gives a factor of
    // 0, not -1.
    velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    if (freezeRotation) {
        angularVelocity = Vector3::zero();
    } else {
        angularVelocity += torque_ * invMass * dt + deltaW_;
        angularVelocity *= std::clamp(1.0f - angularDrag * dt, 0.0f, 1.0f);
        float w = angularVelocity.magnitude();
        if (w > maxAngularVelocity && w > 0.0f) angularVelocity *= maxAngularVelocity / w;
    }
    force_ = torque_ = deltaV_ = deltaW_ = Vector3::zero();
    // Finite inputs can still overflow when summed; the body then stops, and its transform is left
    // untouched by this velocity.
    if (!Finite(velocity) || !Finite(angularVelocity)) {
        velocity = angularVelocity = Vector3::zero();
        return;
    }

    if (velocity != Vector3::zero()) transform->SetPosition(transform->position() + velocity * dt);
    float w = angularVelocity.magnitude();
    // The threshold avoids dividing by a near-zero length. The turn goes on the left because
    // angularVelocity is in world axes.
    if (w > 1e-6f)
        transform->SetRotation(Quaternion::AngleAxis(w * dt * Mathf::Rad2Deg, angularVelocity / w) * rotation());
}

void Rigidbody::TrackMotion(float dt) {
    Vector3 p = transform->position();
    // Zero on the first step after enabling, when there is no earlier position to compare with.
    measuredVelocity_ = tracked_ && dt > 0.0f ? (p - lastPosition_) / dt : Vector3::zero();
    lastPosition_ = p;
    tracked_ = true;
}
