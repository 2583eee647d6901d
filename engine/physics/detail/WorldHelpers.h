#pragma once
// Small helpers shared by the PhysicsWorld .cpp files. Inline so that the step's inner loops keep
// them inlined wherever they are used.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"

namespace physics_detail {
// A resting collider covering more grid cells than this is tested against every mover instead.
constexpr int64_t kMaxCellsPerCollider = 64;
// Up to this many movers are tested pairwise; beyond it they go through a grid of their own.
constexpr size_t kBruteForceMovers = 32;
// Solid contacts keep this much overlap so that a resting body stays in contact from step to step.
constexpr float kContactSlop = 0.005f;
constexpr float kFriction = 0.4f;
constexpr int64_t kMaxQueryCells = 4096;

inline uint64_t Packed(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

template <class T>
inline T* Live(ObjectId id) {
    return static_cast<T*>(Object::Resolve(id));
}

inline bool Dying(const Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject->isDestroying()) return true;
    return false;
}

// Compared bit for bit: a value written again unchanged is not a move, and comparing words costs no
// branches. Zero when a and b hold the same bits.
template <class T>
uint64_t Difference(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    const char* x = reinterpret_cast<const char*>(&a);
    const char* y = reinterpret_cast<const char*>(&b);
    uint64_t d = 0;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= sizeof(T); i += sizeof(uint64_t)) {
        uint64_t u, v;
        std::memcpy(&u, x + i, sizeof u);
        std::memcpy(&v, y + i, sizeof v);
        d |= u ^ v;
    }
    if (i < sizeof(T)) {
        uint32_t u, v;
        std::memcpy(&u, x + i, sizeof u);
        std::memcpy(&v, y + i, sizeof v);
        d |= u ^ v;
    }
    return d;
}

inline bool ObjectListens(const GameObject* go) {
    for (const auto& c : go->components())
        if ((c->tickFlags() & TickTriggerStay) && c->enabled() && c.get() != go->transform) return true;
    return false;
}

// Bounds::Intersects where the compiler can see it.
inline bool Overlap(const Bounds& a, const Bounds& b) {
    Vector3 d = b.center - a.center;
    return std::fabs(d.x) <= a.extents.x + b.extents.x && std::fabs(d.y) <= a.extents.y + b.extents.y &&
           std::fabs(d.z) <= a.extents.z + b.extents.z;
}

inline unsigned LayerOf(const Collider* c) { return static_cast<unsigned>(c->gameObject->layer) & 31u; }

}  // namespace physics_detail
