// Colliders and bodies joining and leaving the world, settings, and the sweep after Update. The step
// itself is in PhysicsWorldStep.cpp, the pairs in PhysicsWorldPairs.cpp, the callbacks in
// PhysicsWorldDelivery.cpp and the queries in PhysicsWorldQueries.cpp.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldHelpers.h"

using namespace physics_detail;

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return world;
}

// A physicsSlot of 0 or more means registered, which makes a second call harmless. Slots freed by
// Unregister are reused, last freed first, so a slot number alone does not identify a collider;
// the id stored beside it does.
void PhysicsWorld::Register(Collider* c) {
    Physics::Install();
    if (c->physicsSlot >= 0) return;
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e = Entry{};
    e.collider = c;
    e.id = c->id();
    e.parametersField = c->shapeParametersField();
    e.state = State::Pending;
    c->physicsSlot = slot;
    // Fields are usually set right after AddComponent: the shape is read at the next step.
    ListAdd(pending_, slot);
}

void PhysicsWorld::Unregister(Collider* c) {
    // Counted before the early return, so delivery stops relying on kept pointers even when the
    // collider held no slot.
    ++departures_;
    int slot = c->physicsSlot;
    if (slot < 0 || slot >= static_cast<int>(entries_.size()) || entries_[slot].collider != c) return;
    // Detach must come first: it needs the state, list index and cells that the next line wipes.
    Detach(slot);
    entries_[slot] = Entry{};
    free_.push_back(slot);
    c->physicsSlot = -1;
}

void PhysicsWorld::Register(Rigidbody* rb) {
    Physics::Install();
    if (rb->physicsSlot >= 0) return;
    rb->physicsSlot = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    MarkSubtree(rb->transform);
}

// Fills the gap with the last body, so bodies_ stays dense but not in order. The -1 has to be
// written after the moved body's slot: when rb is itself the last one, both writes go to rb and
// the -1 must win.
void PhysicsWorld::Unregister(Rigidbody* rb, bool walkHierarchy) {
    ++departures_;
    int i = rb->physicsSlot;
    if (i < 0 || i >= static_cast<int>(bodies_.size()) || bodies_[i] != rb) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->physicsSlot = i;
    bodies_.pop_back();
    rb->physicsSlot = -1;
    if (walkHierarchy) MarkSubtree(rb->transform);
}

// Queues ids, not slots or pointers, so a queued collider may leave the world before its turn. The
// walk does not stop at bodies further down.
void PhysicsWorld::MarkSubtree(Transform* t) {
    // Colliders below a body that came or went must look up their body again.
    for (const auto& c : t->gameObject->components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->physicsSlot >= 0) reattach_.push_back(col->id());
    for (Transform* child : t->children()) MarkSubtree(child);
}

void PhysicsWorld::ListAdd(std::vector<int>& list, int slot) {
    entries_[slot].listIndex = static_cast<int>(list.size());
    list.push_back(slot);
}

// The slot must be in this list. The last element takes its place: removing 4 from {4, 7, 9} gives
// {9, 7} and 9 gets index 0. The -1 is written last so that it also holds when the slot was the
// last element.
void PhysicsWorld::ListRemove(std::vector<int>& list, int slot) {
    int i = entries_[slot].listIndex;
    int last = list.back();
    list[i] = last;
    entries_[last].listIndex = i;
    list.pop_back();
    entries_[slot].listIndex = -1;
}

// The state tells which container holds the slot, so state and container must change together. A
// resting collider is removed through the cells saved by Rest, not through its present position.
void PhysicsWorld::Detach(int slot) {
    Entry& e = entries_[slot];
    switch (e.state) {
        case State::Pending:
            ListRemove(pending_, slot);
            break;
        case State::Resting:
            grid_.Remove(slot, e.cells);
            break;
        case State::Large:
            ListRemove(large_, slot);
            break;
        case State::Moving:
            ListRemove(movers_, slot);
            break;
        case State::Free:
            break;
    }
    e.state = State::Free;
}

Rigidbody* PhysicsWorld::BodyOf(Entry& e) {
    // A null id is taken as the answer and not looked up again here; Reattach is what gives such
    // an entry a body later.
    if (!e.bodyId) return nullptr;
    auto* rb = Live<Rigidbody>(e.bodyId);
    if (rb && rb->physicsSlot >= 0) return rb;
    // The body went away without us walking its hierarchy (freed outright): look again.
    rb = e.collider->attachedRigidbody();
    e.bodyId = rb ? rb->id() : ObjectId{};
    return rb;
}

// Caches the placement and what follows from it. The order counts: the shape is built from the new
// pose, and the box from the new shape.
void PhysicsWorld::Refresh(Entry& e) {
    const Transform* t = e.collider->transform;
    e.transform = t;
    e.localPosition = t->localPosition;
    e.localRotation = t->localRotation;
    e.localScale = t->localScale;
    e.parent = t->parent();
    e.pose = e.collider->worldPose();
    e.center = e.collider->center;
    e.parameters = e.collider->shapeParameters();
    e.shape = e.collider->ShapeAt(e.pose);
    e.box = e.shape.bounds();
}

// Expects a slot that is in no container and a box that is up to date.
void PhysicsWorld::Rest(int slot) {
    Entry& e = entries_[slot];
    e.body = nullptr;
    e.cells = grid_.RangeOf(e.box);
    // A box over too many cells goes to large_, which queries go through one by one, rather than
    // into every cell it covers.
    if (e.cells.count() > kMaxCellsPerCollider) {
        e.state = State::Large;
        ListAdd(large_, slot);
    } else {
        e.state = State::Resting;
        grid_.Insert(slot, e.cells);
    }
    // These bounds only grow until Reset: a collider that leaves does not shrink them. A ray may
    // then walk some empty cells, but it cannot miss a resting collider.
    if (hasRestingBounds_) {
        restingBounds_.Encapsulate(e.box);
    } else {
        restingBounds_ = e.box;
        hasRestingBounds_ = true;
    }
}

void PhysicsWorld::Wake(int slot) {
    // Has to run before the state changes to Moving, or the slot would stay behind in the grid or
    // in large_.
    Detach(slot);
    Entry& e = entries_[slot];
    e.state = State::Moving;
    e.quietSteps = 0;
    ListAdd(movers_, slot);
    Refresh(e);
    e.body = BodyOf(e);
}

// Gaining a body wakes a resting collider. Losing one only clears the id here, and a pending
// collider just takes the id and stays pending.
void PhysicsWorld::Reattach(int slot) {
    Entry& e = entries_[slot];
    Rigidbody* rb = e.collider->attachedRigidbody();
    e.bodyId = rb ? rb->id() : ObjectId{};
    if (rb && (e.state == State::Resting || e.state == State::Large)) Wake(slot);
}

void PhysicsWorld::AfterUpdate() {
    // Paused: physics callbacks wait for the next step.
    if (Time::timeScale <= 0.0f || pairs_.empty()) return;
    // Queues the exits of colliders that left since the step, so Deliver can send them in the same
    // frame.
    SweepDepartures();
    Deliver();
}

// Keeps the table symmetric so that a lookup needs one row: ignoring 3 and 5 sets bit 5 in row 3
// and bit 3 in row 5. The range check also keeps the shifts below 32.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                        std::to_string(b));
        return;
    }
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range reads as not ignored, without an error.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignore_[a] >> b) & 1u;
}

void PhysicsWorld::SyncTransforms() {
    // Goes by slot rather than through the grid or large_, so a collider that leaves them during
    // its check does not disturb the loop.
    for (int s = 0; s < static_cast<int>(entries_.size()); ++s)
        if (entries_[s].state == State::Resting || entries_[s].state == State::Large) CheckResting(s);
}

size_t PhysicsWorld::restingCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& e) { return e.state == State::Resting || e.state == State::Large; });
}

void PhysicsWorld::Reset() {
    // Both counters go up rather than back to zero: a Deliver that is still running compares them
    // with the values it saved, and must see that its pair indices are void.
    ++departures_;
    ++resets_;
    // Done while the entries still exist. With the slot at -1, a later Unregister returns early
    // and a later Register starts afresh.
    for (Entry& e : entries_)
        if (e.collider) e.collider->physicsSlot = -1;
    for (Rigidbody* rb : bodies_) rb->physicsSlot = -1;
    entries_.clear();
    free_.clear();
    pending_.clear();
    large_.clear();
    movers_.clear();
    reattach_.clear();
    bodies_.clear();
    grid_.Clear();
    moverGrid_.Clear();
    hasRestingBounds_ = false;
    roundRobin_ = 0;
    step_ = 0;
    for (uint32_t& row : ignore_) row = 0;
    found_.clear();
    pairs_.clear();
    pairIndex_.clear();
    added_.clear();
    events_.clear();
    quiet_.clear();
    later_.clear();
    Physics::gravity = {0.0f, -9.81f, 0.0f};
    Physics::queriesHitTriggers = true;
}
