/*
 * Ties a collider to the physics world and answers geometric queries about it. A query walks up
 * the parents for a pose, has the subclass build a shape from it and asks that shape, so it sees
 * the transforms as they are at the call. Being enabled registers the collider, and being disabled
 * or destroyed unregisters it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

Collider::~Collider() {
    // Objects freed without OnDisable (a scene cleared without callbacks) must not leave a dangling entry.
    if (physicsSlot >= 0) PhysicsWorld::Instance().Unregister(this);
}

void Collider::OnEnable() { PhysicsWorld::Instance().Register(this); }

void Collider::OnDisable() { PhysicsWorld::Instance().Unregister(this); }

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform; t; t = t->parent())
        for (const auto& c : t->gameObject->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->physicsSlot >= 0) return rb;
    return nullptr;
}

namespace {
// Inline: the physics world re-reads resting poses every step.
inline Vector3 Rotate(const Quaternion& q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    // Rotates with two cross products instead of a matrix; this holds only for a unit quaternion.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}
}  // namespace

Collider::WorldPose Collider::worldPose() const {
    // One walk up the hierarchy: the centre as a point of this transform, rotation and lossy scale.
    WorldPose w{center, Quaternion::identity(), Vector3::one()};
    for (const Transform* t = transform; t; t = t->parent()) {
        // Scale, then rotate, then translate, one parent at a time: a centre of (1,0,0) under
        // scale 2 and position (5,0,0) becomes (7,0,0).
        w.center = t->localPosition + Rotate(t->localRotation, Vector3::Scale(t->localScale, w.center));
        w.rotation = t->localRotation * w.rotation;
        w.scale = Vector3::Scale(t->localScale, w.scale);
    }
    return w;
}

ColliderShape Collider::ShapeAt(const WorldPose& w) const {
    // Multiplying rotations up the hierarchy lets rounding build up; normalizing keeps the box
    // axes at unit length.
    return BuildShape(w.center, w.rotation.normalized(), w.scale);
}

Bounds Collider::bounds() const { return worldShape().bounds(); }

Vector3 Collider::ClosestPoint(Vector3 position) const { return worldShape().ClosestPoint(position); }

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const {
    Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused too. On a miss, hit is
    // left untouched.
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    float distance;
    Vector3 normal;
    if (!worldShape().Raycast(origin, dir, maxDistance, distance, normal)) return false;
    hit.point = origin + dir * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform : transform;
    return true;
}
