// Delivering a step's events: exits first, then enters and stays in the order found, each to the
// collider's object and its body's. Callbacks may destroy anything, so every pointer kept across
// one is checked against the departures counter first.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldHelpers.h"

using namespace physics_detail;

Collider* PhysicsWorld::ColliderAt(int slot, ObjectId id) const {
    // An entry holding the id holds that collider, registered and alive.
    if (static_cast<size_t>(slot) < entries_.size() && entries_[slot].id == id) return entries_[slot].collider;
    return Live<Collider>(id);
}

Rigidbody* PhysicsWorld::BodyAt(int slot, ObjectId id) const {
    if (!id) return nullptr;
    // While nothing has left since this step's pairs were found, an entry's body is alive.
    if (departures_ == departuresAtFind_ && static_cast<size_t>(slot) < entries_.size())
        if (Rigidbody* rb = entries_[slot].body; rb && rb->id() == id) return rb;
    return Live<Rigidbody>(id);
}

bool PhysicsWorld::SideListens(int slot, ObjectId collider, ObjectId body) const {
    // Whether a side of a pair would hear OnTriggerStay now: its object or its body's object.
    const Collider* c;
    const Rigidbody* rb;
    if (departures_ == departuresAtFind_) {
        // Nothing has left since the pair was found: its entry still holds the collider and body.
        c = entries_[slot].collider;
        rb = entries_[slot].body;
    } else {
        c = Live<Collider>(collider);
        if (!c) return false;
        rb = body ? Live<Rigidbody>(body) : nullptr;
    }
    if (ObjectListens(c->gameObject)) return true;
    return rb && rb->gameObject != c->gameObject && ObjectListens(rb->gameObject);
}

void PhysicsWorld::Deliver() {
    std::vector<Quiet> quiet;
    quiet.swap(quiet_);  // only this step's pairs: the batch of AfterUpdate has none
    if (events_.empty()) {
        // Nothing ran a callback, so no quiet stay can have gained a listener.
        quiet.clear();
        if (quiet_.empty()) quiet_.swap(quiet);  // keep the capacity
        return;
    }
    std::vector<Event> batch;
    batch.swap(events_);
    size_t base = quietBase_;
    uint64_t resets = resets_;
    // Events so far in this batch that reached a callback.
    uint32_t calls = 0;
    size_t q = 0;
    auto quietUpTo = [&](size_t position) {
        for (; q < quiet.size() && base + quiet[q].at <= position; ++q)
            if (calls > 0 && resets_ == resets) {
                const Pair& p = pairs_[quiet[q].pair];
                if (!CallbackListens(quiet[q], calls)) continue;
                Event stay{EventKind::TriggerStay, p.a, p.bodyA, p.b, p.bodyB, {}, {}, {}, 0.0f, p.slotA, p.slotB};
                calls += DeliverEvent(stay);
                if (resets_ != resets) continue;
                stay = {EventKind::TriggerStay, p.b, p.bodyB, p.a, p.bodyA, {}, {}, {}, 0.0f, p.slotB, p.slotA};
                calls += DeliverEvent(stay);
            }
    };
    for (size_t i = 0; i < batch.size(); ++i) {
        quietUpTo(i);
        calls += DeliverEvent(batch[i]);
    }
    quietUpTo(SIZE_MAX);
    batch.clear();
    if (events_.empty()) events_.swap(batch);  // keep the capacity
    quiet.clear();
    if (quiet_.empty()) quiet_.swap(quiet);
}

bool PhysicsWorld::CallbackListens(const Quiet& q, uint32_t calls) {
    // Asked only after a callback ran; the train's side is asked again only after another one.
    const Pair& p = pairs_[q.pair];
    if (heardCalls_ != calls || heardStep_ != step_ || !(heardCollider_ == p.a)) {
        heardCalls_ = calls;
        heardStep_ = step_;
        heardCollider_ = p.a;
        heard_ = SideListens(p.slotA, p.a, p.bodyA);
    }
    return heard_ || SideListens(p.slotB, p.b, p.bodyB);
}

bool PhysicsWorld::DeliverEvent(const Event& ev) {
    Collider* self = ColliderAt(ev.selfSlot, ev.self);
    Collider* other = ColliderAt(ev.otherSlot, ev.other);
    if (!self || !other) return false;  // nothing to pass: it was freed
    GameObject* selfObject = self->gameObject;
    Rigidbody* body = BodyAt(ev.selfSlot, ev.selfBody);
    GameObject* bodyObject = body && body->gameObject != selfObject ? body->gameObject : nullptr;
    ObjectId bodyObjectId = bodyObject ? bodyObject->id() : ObjectId{};
    bool called = DeliverTo(selfObject, ev, other, self->physicsSlot >= 0);
    if (bodyObject && (bodyObject = Live<GameObject>(bodyObjectId)) && (other = Live<Collider>(ev.other))) {
        body = Live<Rigidbody>(ev.selfBody);
        called |= DeliverTo(bodyObject, ev, other, body && body->physicsSlot >= 0);
    }
    return called;
}

bool PhysicsWorld::DeliverTo(GameObject* go, const Event& ev, Collider* other, bool registered) {
    if (!go->activeInHierarchy() || Dying(go->transform)) return false;
    // The object holds a registered collider or body, and so does the other side: neither can be
    // freed without leaving the world first.
    bool pinned = registered && other->physicsSlot >= 0;
    ObjectId objectId = go->id();
    // By index and up to the count at the start: a callback may add components (they hear the next
    // event); removal only happens at the end of the frame or with the whole object.
    size_t n = go->components().size();
    bool called = false;
    uint64_t departures = departures_;
    for (size_t i = 0; i < n; ++i) {
        if (called) {
            // Any earlier callback may have destroyed or deactivated either side. Both hold a
            // registered collider or body, so while none has left the pointers are still good.
            if (!pinned || departures_ != departures) {
                go = Live<GameObject>(objectId);
                other = Live<Collider>(ev.other);
                if (!go || !other) break;
            }
            if (!go->activeInHierarchy() || i >= go->components().size()) break;
        }
        Component* c = go->components()[i].get();
        if (c == go->transform || !c->enabled()) continue;
        if (ev.kind == EventKind::TriggerStay && !(c->tickFlags() & TickTriggerStay)) continue;
        called = true;
        switch (ev.kind) {
            case EventKind::TriggerEnter:
                c->OnTriggerEnter(*other);
                break;
            case EventKind::TriggerStay:
                c->OnTriggerStay(*other);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit(*other);
                break;
            case EventKind::CollisionEnter: {
                Collision col;
                col.collider = other;
                col.rigidbody = Live<Rigidbody>(ev.otherBody);
                col.gameObject = other->gameObject;
                col.transform = other->transform;
                col.relativeVelocity = ev.relativeVelocity;
                col.contacts.push_back({ev.point, ev.normal, ev.separation, Live<Collider>(ev.self), other});
                c->OnCollisionEnter(col);
                break;
            }
        }
    }
    return called;
}
