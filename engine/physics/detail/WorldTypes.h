#pragma once
// What PhysicsWorld keeps per collider, per pair and per event. Internal to engine/physics: only
// PhysicsWorld.h and the world's own .cpp files include it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/SpatialHashGrid.h"

class Rigidbody;
class Transform;

namespace physics_detail {

enum class State : uint8_t { Free, Pending, Resting, Large, Moving };
enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct alignas(64) Entry {
    // The first cache line holds what the round robin reads: the own transform as last seen.
    const Transform* transform = nullptr;
    const Transform* parent = nullptr;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale;
    State state = State::Free;
    // Then what a mover's candidates read.
    uint32_t stamp = 0;
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // resolved once per step for movers; no user code runs until it is used
    Bounds box;
    Vector3 center, parameters;
    const Vector3* parametersField = nullptr;  // Collider::shapeParametersField()
    ObjectId id;
    ObjectId bodyId;
    uint32_t listenStep = 0;  // the step `listens` was found for
    bool listens = false;     // an enabled OnTriggerStay listener on the object or its body's object
    int pairHint = -1;        // a pair this collider was last seen in, if it still is
    int listIndex = -1;       // position in pending_, large_ or movers_
    int quietSteps = 0;
    Collider::WorldPose pose;
    ColliderShape shape;
    SpatialHashGrid::CellRange cells;
    // A mover's grid candidates, kept while it covers the same cells and the grid is unchanged.
    SpatialHashGrid::CellRange nearCells;
    uint64_t nearVersion = 0;
    std::vector<int> near;
};

struct Found {  // a solid contact, pushed apart before delivery
    int a, b;
    ObjectId bodyA, bodyB;
    ColliderShape::Contact contact;
    Vector3 velocityA, velocityB;
};

struct PairKey {
    uint64_t a, b;
    bool trigger;
    auto operator<=>(const PairKey&) const = default;
};

struct PairSlot {
    PairKey key;
    int index;  // into pairs_
};

struct Pair {
    ObjectId a, b, bodyA, bodyB;
    bool trigger;
    uint32_t seen;
    int slotA, slotB;  // the entries of a and b when last seen
    int quiet;         // its place in quiet_ when it was a quiet stay this step
};

// A stay of a pair where neither side had a listener when the step found it. It is delivered
// only if a callback that ran before its place in the batch gave one side a listener.
struct Quiet {
    int pair;     // into pairs_, kept current as exits reshuffle it
    uint32_t at;  // how many of later_'s events come before it
};

struct Event {
    EventKind kind;
    ObjectId self, selfBody, other, otherBody;
    Vector3 point, normal, relativeVelocity;
    float separation;
    int selfSlot = -1, otherSlot = -1;  // the entries when found: a shortcut, checked before use
};

}  // namespace physics_detail
