#pragma once
// What OnCollisionEnter receives: the other side of a new solid contact. Pointers are valid for the
// duration of the callback only; keep a Ref to hold on to them.
#include <vector>

#include "engine/physics/ContactPoint.h"

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its body, if it has one
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;
    // The other side's velocity minus this side's, just before the contact was resolved.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int index) const {
        return index >= 0 && index < contactCount() ? contacts[index] : ContactPoint{};
    }
};
