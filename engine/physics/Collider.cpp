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

ColliderShape Collider::worldShape() const {
    // One walk up the hierarchy: the centre as a point of this transform, rotation and lossy scale.
    Vector3 p = center;
    Quaternion r = Quaternion::identity();
    Vector3 s = Vector3::one();
    for (const Transform* t = transform; t; t = t->parent()) {
        p = t->localPosition + t->localRotation * Vector3::Scale(t->localScale, p);
        r = t->localRotation * r;
        s = Vector3::Scale(t->localScale, s);
    }
    return BuildShape(p, r.normalized(), s);
}

Bounds Collider::bounds() const { return worldShape().bounds(); }

Vector3 Collider::ClosestPoint(Vector3 position) const { return worldShape().ClosestPoint(position); }

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const {
    Vector3 dir = direction.normalized();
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
