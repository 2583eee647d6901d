#pragma once
// A body the physics world moves each fixed step: gravity, forces, drag, then the transform.
// A kinematic body is moved by whoever moves its transform (the train on its spline); it still
// takes part in triggers and pushes dynamic bodies out of the way.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;  // rad/s
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    Vector3 velocity;         // m/s, world axes
    Vector3 angularVelocity;  // rad/s, world axes

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    // The vector is read in the body's own axes at the time of the call.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        AddRelativeForce({x, y, z}, mode);
    }
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A force applied off the body's position also turns it.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    Vector3 position() const;
    Quaternion rotation() const;
    // Applied at the next fixed step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // Linear plus angular velocity at a world point; for kinematic bodies, as measured from their motion.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    // Physics world bookkeeping.
    void Integrate(float dt, Vector3 gravity);
    // Measures how far the transform moved since the last step (for kinematic bodies).
    void TrackMotion(float dt);
    // Velocity used for contacts: the simulated one, or the measured one when kinematic.
    Vector3 motionVelocity() const { return isKinematic ? measuredVelocity_ : velocity; }
    float inverseMass() const;
    int physicsSlot = -1;

private:
    bool Accept(Vector3 v, const char* what) const;
    Vector3 force_, torque_, deltaV_, deltaW_;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 lastPosition_, measuredVelocity_;
    bool tracked_ = false;
};
