#pragma once
// Base of the shapes that take part in physics. A collider joins the physics world while it is
// enabled on an active object (subclasses overriding OnEnable/OnDisable must call these).
#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

class Rigidbody;
struct RaycastHit;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center;  // offset in the object's own axes, scaled with it

    // The nearest enabled body on this object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned bounds of the shape as the transform places it now.
    Bounds bounds() const;
    Vector3 ClosestPoint(Vector3 position) const;
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    // Where the hierarchy puts the collider: its centre, rotation and lossy scale.
    struct WorldPose {
        Vector3 center;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
        bool operator==(const WorldPose&) const = default;
    };
    WorldPose worldPose() const;
    // The shape placed by the current transform hierarchy, or by a pose read before.
    ColliderShape worldShape() const { return ShapeAt(worldPose()); }
    ColliderShape ShapeAt(const WorldPose& pose) const;
    // Size or radius; lets the world notice edits without rebuilding the world shape.
    virtual Vector3 shapeParameters() const = 0;
    // The field shapeParameters() returns, when it is just one, so the world can watch it without a
    // call. A subclass that computes shapeParameters() differently returns nullptr here.
    virtual const Vector3* shapeParametersField() const { return nullptr; }

    int physicsSlot = -1;  // the physics world's bookkeeping

protected:
    virtual ColliderShape BuildShape(Vector3 worldCenter, Quaternion rotation, Vector3 lossyScale) const = 0;
};
