#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace {
// A resting collider covering more grid cells than this is tested against every mover instead.
constexpr int64_t kMaxCellsPerCollider = 64;
// Up to this many movers are tested pairwise; beyond it they go through a grid of their own.
constexpr size_t kBruteForceMovers = 32;
// Solid contacts keep this much overlap so that a resting body stays in contact from step to step.
constexpr float kContactSlop = 0.005f;
constexpr float kFriction = 0.4f;
constexpr int64_t kMaxQueryCells = 4096;

uint64_t Packed(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

template <class T>
T* Live(ObjectId id) {
    return static_cast<T*>(Object::Resolve(id));
}

bool Dying(const Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject->isDestroying()) return true;
    return false;
}

// The local fields of a transform, the centre and size of a collider.
template <class T>
void Prefetch(const T* p) {
    __builtin_prefetch(reinterpret_cast<const char*>(p) + sizeof(T) / 2);
}

unsigned LayerOf(const Collider* c) { return static_cast<unsigned>(c->gameObject->layer) & 31u; }
}  // namespace

size_t PhysicsWorld::PairKeyHash::operator()(const PairKey& k) const {
    uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull + (k.a << 6) + (k.a >> 2));
    return static_cast<size_t>(h ^ (h >> 29) ^ (k.trigger ? 0x5bd1e995u : 0u));
}

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return world;
}

// ---------------------------------------------------------------- registration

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
    e.state = State::Pending;
    c->physicsSlot = slot;
    // Fields are usually set right after AddComponent: the shape is read at the next step.
    ListAdd(pending_, slot);
}

void PhysicsWorld::Unregister(Collider* c) {
    int slot = c->physicsSlot;
    if (slot < 0 || slot >= static_cast<int>(entries_.size()) || entries_[slot].collider != c) return;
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

void PhysicsWorld::Unregister(Rigidbody* rb, bool walkHierarchy) {
    int i = rb->physicsSlot;
    if (i < 0 || i >= static_cast<int>(bodies_.size()) || bodies_[i] != rb) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->physicsSlot = i;
    bodies_.pop_back();
    rb->physicsSlot = -1;
    if (walkHierarchy) MarkSubtree(rb->transform);
}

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

void PhysicsWorld::ListRemove(std::vector<int>& list, int slot) {
    int i = entries_[slot].listIndex;
    int last = list.back();
    list[i] = last;
    entries_[last].listIndex = i;
    list.pop_back();
    entries_[slot].listIndex = -1;
}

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
    if (!e.bodyId) return nullptr;
    auto* rb = Live<Rigidbody>(e.bodyId);
    if (rb && rb->physicsSlot >= 0) return rb;
    // The body went away without us walking its hierarchy (freed outright): look again.
    rb = e.collider->attachedRigidbody();
    e.bodyId = rb ? rb->id() : ObjectId{};
    return rb;
}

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

void PhysicsWorld::Rest(int slot) {
    Entry& e = entries_[slot];
    e.body = nullptr;
    e.cells = grid_.RangeOf(e.box);
    if (e.cells.count() > kMaxCellsPerCollider) {
        e.state = State::Large;
        ListAdd(large_, slot);
    } else {
        e.state = State::Resting;
        grid_.Insert(slot, e.cells);
    }
    if (hasRestingBounds_) {
        restingBounds_.Encapsulate(e.box);
    } else {
        restingBounds_ = e.box;
        hasRestingBounds_ = true;
    }
}

void PhysicsWorld::Wake(int slot) {
    Detach(slot);
    Entry& e = entries_[slot];
    e.state = State::Moving;
    e.quietSteps = 0;
    ListAdd(movers_, slot);
    Refresh(e);
    e.body = BodyOf(e);
}

void PhysicsWorld::Reattach(int slot) {
    Entry& e = entries_[slot];
    Rigidbody* rb = e.collider->attachedRigidbody();
    e.bodyId = rb ? rb->id() : ObjectId{};
    if (rb && (e.state == State::Resting || e.state == State::Large)) Wake(slot);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::FixedStep(float dt) {
    ++step_;
    for (ObjectId id : reattach_)
        if (auto* c = Live<Collider>(id); c && c->physicsSlot >= 0) Reattach(c->physicsSlot);
    reattach_.clear();
    ProcessPending();

    for (Rigidbody* rb : bodies_) rb->Integrate(dt, Physics::gravity);
    for (Rigidbody* rb : bodies_) rb->TrackMotion(dt);

    CheckRestingRoundRobin();
    UpdateMovers();
    FindPairs();
    Resolve();
    Diff();
    Deliver();
}

void PhysicsWorld::ProcessPending() {
    while (!pending_.empty()) {
        int slot = pending_.back();
        ListRemove(pending_, slot);
        Entry& e = entries_[slot];
        Rigidbody* rb = e.collider->attachedRigidbody();
        e.bodyId = rb ? rb->id() : ObjectId{};
        Refresh(e);
        if (rb) {
            e.state = State::Moving;
            e.quietSteps = 0;
            ListAdd(movers_, slot);
        } else {
            Rest(slot);
        }
    }
}

bool PhysicsWorld::PlacementMoved(const Entry& e) {
    const Transform* t = e.transform;
    if (!(t->localPosition == e.localPosition) || !(t->localRotation == e.localRotation) ||
        !(t->localScale == e.localScale) || t->parent() != e.parent)
        return true;
    // Under a parent, any ancestor may have moved: re-read the whole chain.
    return e.parent && !(e.collider->worldPose() == e.pose);
}

bool PhysicsWorld::Moved(const Entry& e) {
    return PlacementMoved(e) || !(e.collider->center == e.center) || !(e.collider->shapeParameters() == e.parameters);
}

bool PhysicsWorld::CheckResting(int slot, bool placementOnly) {
    Entry& e = entries_[slot];
    if (!(placementOnly ? PlacementMoved(e) : Moved(e))) return false;
    Wake(slot);
    return true;
}

void PhysicsWorld::CheckRestingRoundRobin() {
    size_t n = entries_.size();
    size_t budget = std::min(n, static_cast<size_t>(std::max(0, restingChecksPerStep)));
    // Ask for all the transforms first so that their cache misses overlap.
    for (size_t k = 0, i = roundRobin_; k < budget; ++k) {
        i = i + 1 < n ? i + 1 : 0;
        if (const Transform* t = entries_[i].transform) Prefetch(t);
    }
    for (size_t k = 0; k < budget; ++k) {
        roundRobin_ = roundRobin_ + 1 < n ? roundRobin_ + 1 : 0;
        State s = entries_[roundRobin_].state;
        if (s == State::Resting || s == State::Large) CheckResting(static_cast<int>(roundRobin_), true);
    }
}

void PhysicsWorld::UpdateMovers() {
    for (size_t i = movers_.size(); i-- > 0;) {
        int slot = movers_[i];
        Entry& e = entries_[slot];
        // A new parent may bring a body with it.
        if (e.collider->transform->parent() != e.parent) {
            Rigidbody* rb = e.collider->attachedRigidbody();
            e.bodyId = rb ? rb->id() : ObjectId{};
        }
        e.body = BodyOf(e);
        bool hasBody = e.body != nullptr;
        if (!hasBody && !Moved(e)) {
            if (++e.quietSteps >= quietStepsToRest) {
                ListRemove(movers_, slot);
                Rest(slot);
            }
            continue;
        }
        e.quietSteps = 0;
        Refresh(e);
    }
}

void PhysicsWorld::FindPairs() {
    found_.clear();
    candidates_.clear();
    // First gather what the grid holds around movers with a body.
    for (int m : movers_) {
        if (!entries_[m].bodyId) continue;
        SpatialHashGrid::CellRange r = grid_.RangeOf(entries_[m].box);
        ++stamp_;
        auto visit = [&](int s) {
            Entry& c = entries_[s];
            if (c.stamp == stamp_) return;
            c.stamp = stamp_;
            candidates_.push_back({m, s});
        };
        if (r.count() <= kMaxQueryCells) {
            grid_.Query(r, visit);
        } else {
            for (int s = 0; s < static_cast<int>(entries_.size()); ++s)
                if (entries_[s].state == State::Resting) visit(s);
        }
    }
    // A candidate whose own fields changed leaves the grid and is tested with the movers below.
    for (auto [m, s] : candidates_) {
        Prefetch(entries_[s].transform);
        Prefetch(entries_[s].collider);
    }
    for (auto [m, s] : candidates_)
        if (entries_[s].state == State::Resting && !CheckResting(s, false)) TestPair(m, s);
    for (int m : movers_)
        if (entries_[m].bodyId)
            for (int s : large_) TestPair(m, s);
    MoverPairs();
}

void PhysicsWorld::MoverPairs() {
    size_t n = movers_.size();
    if (n <= kBruteForceMovers) {
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) TestPair(movers_[i], movers_[j]);
        return;
    }
    // Many movers (a train falling apart into parts): their own grid keeps this from growing n^2.
    moverGrid_.Clear();
    std::vector<int> huge;
    for (int m : movers_) {
        SpatialHashGrid::CellRange r = moverGrid_.RangeOf(entries_[m].box);
        if (r.count() > kMaxCellsPerCollider)
            huge.push_back(m);
        else
            moverGrid_.Insert(m, r);
    }
    for (int m : movers_) {
        ++stamp_;
        entries_[m].stamp = stamp_;
        int mi = entries_[m].listIndex;
        moverGrid_.Query(moverGrid_.RangeOf(entries_[m].box), [&](int s) {
            Entry& o = entries_[s];
            if (o.stamp == stamp_) return;
            o.stamp = stamp_;
            if (o.listIndex > mi) TestPair(m, s);
        });
    }
    for (int h : huge)
        for (int m : movers_)
            if (m != h && (std::find(huge.begin(), huge.end(), m) == huge.end() || m < h)) TestPair(h, m);
}

void PhysicsWorld::TestPair(int sa, int sb) {
    Entry& a = entries_[sa];
    Entry& b = entries_[sb];
    Rigidbody* ra = a.body;
    Rigidbody* rb = b.body;
    if (!ra && !rb) return;
    if (ra == rb) return;  // parts of one body
    Collider* ca = a.collider;
    Collider* cb = b.collider;
    if (ignore_[LayerOf(ca)] & (1u << LayerOf(cb))) return;
    bool trigger = ca->isTrigger || cb->isTrigger;
    if (!trigger && !(ra && !ra->isKinematic) && !(rb && !rb->isKinematic)) return;
    if (!a.box.Intersects(b.box)) return;
    Found f{sa, sb, trigger, ra ? ra->id() : ObjectId{}, rb ? rb->id() : ObjectId{}, {}, {}, {}};
    bool exact = trigger && a.shape.aligned && b.shape.aligned;  // the bounds test above was the whole test
    if (!exact && !a.shape.Overlaps(b.shape, trigger ? nullptr : &f.contact)) return;
    if (Dying(ca->transform) || Dying(cb->transform)) return;
    if (!trigger) {
        f.velocityA = ra ? ra->GetPointVelocity(f.contact.point) : Vector3::zero();
        f.velocityB = rb ? rb->GetPointVelocity(f.contact.point) : Vector3::zero();
    }
    found_.push_back(f);
}

void PhysicsWorld::Resolve() {
    // One pass of push-out and inelastic impulse with a little friction: enough for parts falling
    // onto the ground and boxes knocked aside, not a stacking solver.
    for (const Found& f : found_) {
        if (f.trigger) continue;
        auto* ra = Live<Rigidbody>(f.bodyA);
        auto* rb = Live<Rigidbody>(f.bodyB);
        float wa = ra ? ra->inverseMass() : 0.0f;
        float wb = rb ? rb->inverseMass() : 0.0f;
        float w = wa + wb;
        if (w <= 0.0f) continue;
        Vector3 n = f.contact.normal;
        float push = std::max(f.contact.depth - kContactSlop, 0.0f) / w;
        if (push > 0.0f) {
            if (wa > 0.0f) ra->transform->SetPosition(ra->transform->position() - n * (push * wa));
            if (wb > 0.0f) rb->transform->SetPosition(rb->transform->position() + n * (push * wb));
        }
        Vector3 rel = f.velocityB - f.velocityA;
        float vn = Vector3::Dot(rel, n);
        if (vn >= 0.0f) continue;  // already separating
        float j = -vn / w;
        Vector3 impulse = n * j;
        Vector3 tangent = rel - n * vn;
        float tl = tangent.magnitude();
        if (tl > 1e-6f) impulse += tangent / tl * -std::min(tl / w, kFriction * j);
        if (wa > 0.0f) ra->velocity -= impulse * wa;
        if (wb > 0.0f) rb->velocity += impulse * wb;
    }
}

void PhysicsWorld::PairEvents(const Pair& p, EventKind kind, const Found* f, std::vector<Event>& out) {
    Event ea{kind, p.a, p.bodyA, p.b, p.bodyB, {}, {}, {}, 0.0f};
    Event eb{kind, p.b, p.bodyB, p.a, p.bodyA, {}, {}, {}, 0.0f};
    if (f) {
        ea.point = eb.point = f->contact.point;
        ea.normal = -f->contact.normal;
        eb.normal = f->contact.normal;
        ea.separation = eb.separation = -f->contact.depth;
        ea.relativeVelocity = f->velocityB - f->velocityA;
        eb.relativeVelocity = f->velocityA - f->velocityB;
    }
    out.push_back(ea);
    out.push_back(eb);
}

void PhysicsWorld::Diff() {
    later_.clear();
    for (const Found& f : found_) {
        const Entry& a = entries_[f.a];
        const Entry& b = entries_[f.b];
        PairKey key = KeyOf(a.id, b.id, f.trigger);
        auto it = pairIndex_.find(key);
        if (it != pairIndex_.end()) {
            Pair& p = pairs_[it->second];
            if (p.seen == step_) continue;
            p.seen = step_;
            // Keep the pair's own orientation; refresh which body each side belongs to.
            bool same = p.a == a.id;
            p.bodyA = same ? f.bodyA : f.bodyB;
            p.bodyB = same ? f.bodyB : f.bodyA;
            if (f.trigger) PairEvents(p, EventKind::TriggerStay, nullptr, later_);
            continue;
        }
        Pair p{a.id, b.id, f.bodyA, f.bodyB, f.trigger, step_};
        pairIndex_.emplace(key, static_cast<int>(pairs_.size()));
        pairs_.push_back(p);
        PairEvents(p, f.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, f.trigger ? nullptr : &f,
                   later_);
    }
    // Exits first, so that a train leaving one zone and entering the next hears it in that order.
    for (size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].seen == step_) {
            ++i;
            continue;
        }
        if (pairs_[i].trigger) PairEvents(pairs_[i], EventKind::TriggerExit, nullptr, events_);
        RemovePair(i);
    }
    events_.insert(events_.end(), later_.begin(), later_.end());
}

bool PhysicsWorld::Departed(ObjectId id) const {
    auto* c = Live<Collider>(id);
    if (!c || c->physicsSlot < 0 || entries_[c->physicsSlot].id != id) return true;
    return Dying(c->transform);
}

void PhysicsWorld::AfterUpdate() {
    // Paused: physics callbacks wait for the next step.
    if (Time::timeScale <= 0.0f || pairs_.empty()) return;
    SweepDepartures();
    Deliver();
}

void PhysicsWorld::SweepDepartures() {
    // Colliders disabled, deactivated or marked for destruction since the last step leave their
    // pairs now, while they still exist, so that the other side hears OnTriggerExit.
    for (size_t i = 0; i < pairs_.size();) {
        if (!Departed(pairs_[i].a) && !Departed(pairs_[i].b)) {
            ++i;
            continue;
        }
        if (pairs_[i].trigger) PairEvents(pairs_[i], EventKind::TriggerExit, nullptr, events_);
        RemovePair(i);
    }
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(ObjectId a, ObjectId b, bool trigger) {
    uint64_t ka = Packed(a), kb = Packed(b);
    return {std::min(ka, kb), std::max(ka, kb), trigger};
}

void PhysicsWorld::RemovePair(size_t i) {
    pairIndex_.erase(KeyOf(pairs_[i].a, pairs_[i].b, pairs_[i].trigger));
    if (i + 1 != pairs_.size()) {
        pairs_[i] = pairs_.back();
        pairIndex_[KeyOf(pairs_[i].a, pairs_[i].b, pairs_[i].trigger)] = static_cast<int>(i);
    }
    pairs_.pop_back();
}

// ---------------------------------------------------------------- delivery

void PhysicsWorld::Deliver() {
    if (events_.empty()) return;
    std::vector<Event> batch;
    batch.swap(events_);
    for (const Event& ev : batch) {
        auto* self = Live<Collider>(ev.self);
        auto* other = Live<Collider>(ev.other);
        if (!self || !other) continue;  // nothing to pass: it was freed
        GameObject* selfObject = self->gameObject;
        auto* body = Live<Rigidbody>(ev.selfBody);
        GameObject* bodyObject = body && body->gameObject != selfObject ? body->gameObject : nullptr;
        ObjectId bodyObjectId = bodyObject ? bodyObject->id() : ObjectId{};
        DeliverTo(selfObject, ev, other);
        if (bodyObject && (bodyObject = Live<GameObject>(bodyObjectId)) && (other = Live<Collider>(ev.other)))
            DeliverTo(bodyObject, ev, other);
    }
    batch.clear();
    if (events_.empty()) events_.swap(batch);  // keep the capacity
}

void PhysicsWorld::DeliverTo(GameObject* go, const Event& ev, Collider* other) {
    if (!go->activeInHierarchy() || Dying(go->transform)) return;
    ObjectId objectId = go->id();
    // By index and up to the count at the start: a callback may add components (they hear the next
    // event); removal only happens at the end of the frame or with the whole object.
    size_t n = go->components().size();
    bool called = false;
    for (size_t i = 0; i < n; ++i) {
        if (called) {
            // Any earlier callback may have destroyed or deactivated either side.
            go = Live<GameObject>(objectId);
            other = Live<Collider>(ev.other);
            if (!go || !other || !go->activeInHierarchy() || i >= go->components().size()) break;
        }
        Component* c = go->components()[i].get();
        if (c == go->transform || !c->enabled()) continue;
        if (ev.kind == EventKind::TriggerStay && !(c->tickFlags & TickTriggerStay)) continue;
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
}

// ---------------------------------------------------------------- settings and queries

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
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignore_[a] >> b) & 1u;
}

void PhysicsWorld::SyncTransforms() {
    for (int s = 0; s < static_cast<int>(entries_.size()); ++s)
        if (entries_[s].state == State::Resting || entries_[s].state == State::Large) CheckResting(s, false);
}

size_t PhysicsWorld::restingCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& e) { return e.state == State::Resting || e.state == State::Large; });
}

template <class F>
void PhysicsWorld::ForEachUnresting(F&& fn) {
    for (int s : movers_) fn(s);
    for (int s : large_) fn(s);
    for (int s : pending_) fn(s);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                           bool hitTriggers) {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    float best = maxDistance;
    int bestSlot = -1;
    Vector3 bestNormal;
    auto test = [&](int s) {
        Collider* c = entries_[s].collider;
        if (!(static_cast<unsigned>(layerMask) & (1u << LayerOf(c)))) return;
        if (c->isTrigger && !hitTriggers) return;
        float d;
        Vector3 n;
        if (c->worldShape().Raycast(origin, dir, best, d, n) && (bestSlot < 0 || d < best)) {
            best = d;
            bestSlot = s;
            bestNormal = n;
        }
    };
    ForEachUnresting(test);

    // Walk the grid cells along the ray, nearest first, inside the bounds of everything resting.
    if (hasRestingBounds_) {
        Bounds b = restingBounds_;
        b.Expand(0.01f);
        float t0 = 0.0f, t1 = best;
        Vector3 mn = b.min(), mx = b.max();
        const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
        const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                inside = o[i] >= lo[i] && o[i] <= hi[i];
                continue;
            }
            float a = (lo[i] - o[i]) / d[i], c = (hi[i] - o[i]) / d[i];
            if (a > c) std::swap(a, c);
            t0 = std::max(t0, a);
            t1 = std::min(t1, c);
            inside = t0 <= t1;
        }
        if (inside) {
            float cs = grid_.cellSize();
            int cell[3], step[3];
            float tMax[3], tDelta[3];
            for (int i = 0; i < 3; ++i) {
                float p = o[i] + d[i] * t0;
                cell[i] = grid_.CellOf(p);
                if (d[i] > 0) {
                    step[i] = 1;
                    tMax[i] = t0 + ((static_cast<float>(cell[i]) + 1.0f) * cs - p) / d[i];
                    tDelta[i] = cs / d[i];
                } else if (d[i] < 0) {
                    step[i] = -1;
                    tMax[i] = t0 + (static_cast<float>(cell[i]) * cs - p) / d[i];
                    tDelta[i] = -cs / d[i];
                } else {
                    step[i] = 0;
                    tMax[i] = tDelta[i] = std::numeric_limits<float>::infinity();
                }
            }
            ++stamp_;
            for (int guard = 0; guard < 1000000; ++guard) {
                if (const std::vector<int>* items = grid_.Cell(cell[0], cell[1], cell[2]))
                    for (int s : *items) {
                        if (entries_[s].stamp == stamp_) continue;
                        entries_[s].stamp = stamp_;
                        test(s);
                    }
                int axis = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
                float exit = tMax[axis];
                if (exit > t1 || (bestSlot >= 0 && best <= exit)) break;
                cell[axis] += step[axis];
                tMax[axis] += tDelta[axis];
            }
        }
    }
    if (bestSlot < 0) return false;
    if (hit) {
        Collider* c = entries_[bestSlot].collider;
        hit->point = origin + dir * best;
        hit->normal = bestNormal;
        hit->distance = best;
        hit->collider = c;
        hit->rigidbody = c->attachedRigidbody();
        hit->transform = hit->rigidbody ? hit->rigidbody->transform : c->transform;
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius, int layerMask, bool hitTriggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f)) return out;
    ColliderShape sphere;
    sphere.type = ColliderShape::Type::Sphere;
    sphere.center = position;
    sphere.radius = radius;
    ++stamp_;
    auto test = [&](int s) {
        Entry& e = entries_[s];
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        Collider* c = e.collider;
        if (!(static_cast<unsigned>(layerMask) & (1u << LayerOf(c)))) return;
        if (c->isTrigger && !hitTriggers) return;
        if (c->worldShape().Overlaps(sphere)) out.push_back(c);
    };
    ForEachUnresting(test);
    SpatialHashGrid::CellRange r = grid_.RangeOf(sphere.bounds());
    if (r.count() <= kMaxQueryCells) {
        grid_.Query(r, test);
    } else {
        for (int s = 0; s < static_cast<int>(entries_.size()); ++s)
            if (entries_[s].state == State::Resting) test(s);
    }
    return out;
}

void PhysicsWorld::Reset() {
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
    candidates_.clear();
    found_.clear();
    pairs_.clear();
    pairIndex_.clear();
    events_.clear();
    later_.clear();
    Physics::gravity = {0.0f, -9.81f, 0.0f};
    Physics::queriesHitTriggers = true;
}
