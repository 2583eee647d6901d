// The fixed step up to the events: pending colliders placed, bodies integrated, movers and resting
// colliders checked, pairs found and compared with the last step as they are found, solid contacts
// pushed apart.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/detail/WorldHelpers.h"

using namespace physics_detail;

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
    TerrainCollider::Land(bodies_, dt);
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

[[gnu::always_inline]] inline bool PhysicsWorld::PlacementMoved(const Entry& e) {
    const Transform* t = e.transform;
    uint64_t d = Difference(t->localPosition, e.localPosition) | Difference(t->localRotation, e.localRotation) |
                 Difference(t->localScale, e.localScale);
    if (d != 0 || t->parent() != e.parent) return true;
    // Under a parent, any ancestor may have moved: re-read the whole chain.
    return e.parent && !(e.collider->worldPose() == e.pose);
}

[[gnu::always_inline]] inline bool PhysicsWorld::Moved(const Entry& e) {
    if (PlacementMoved(e) || Difference(e.collider->center, e.center) != 0) return true;
    Vector3 parameters = e.parametersField ? *e.parametersField : e.collider->shapeParameters();
    return Difference(parameters, e.parameters) != 0;
}

bool PhysicsWorld::CheckResting(int slot) {
    Entry& e = entries_[slot];
    if (!Moved(e)) return false;
    Wake(slot);
    return true;
}

void PhysicsWorld::CheckRestingRoundRobin() {
    size_t n = entries_.size();
    size_t budget = std::min(n, static_cast<size_t>(std::max(0, restingChecksPerStep)));
    Entry* entries = entries_.data();  // waking adds no entry
    size_t i = roundRobin_;
    // No software prefetching: entries are read in order, and zones made one after another have
    // their transforms side by side, which the hardware prefetcher follows better than a loop of
    // prefetches costs.
    for (size_t k = 0; k < budget; ++k) {
        if (++i >= n) i = 0;
        const Entry& e = entries[i];
        if ((e.state == State::Resting || e.state == State::Large) && PlacementMoved(e)) Wake(static_cast<int>(i));
    }
    roundRobin_ = i;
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
    departuresAtFind_ = departures_;
    found_.clear();
    later_.clear();
    added_.clear();
    // First gather what the grid holds around movers with a body, all of it before any candidate
    // is looked at (that may take one out of the grid). A train covers the same cells for many
    // steps, so the last answer stands until it moves on or the grid changes.
    size_t movers = movers_.size();  // candidates found moved join the list; they have no body
    for (size_t i = 0; i < movers; ++i) {
        Entry& e = entries_[movers_[i]];
        if (!e.bodyId) continue;
        SpatialHashGrid::CellRange r = grid_.RangeOf(e.box);
        if (e.nearVersion == grid_.version() && e.nearCells == r) continue;
        e.near.clear();
        ++stamp_;
        auto visit = [&](int s) {
            Entry& c = entries_[s];
            if (c.stamp == stamp_) return;
            c.stamp = stamp_;
            e.near.push_back(s);
        };
        if (r.count() <= kMaxQueryCells) {
            grid_.Query(r, visit);
        } else {
            for (int s = 0; s < static_cast<int>(entries_.size()); ++s)
                if (entries_[s].state == State::Resting) visit(s);
        }
        e.nearCells = r;
        e.nearVersion = grid_.version();
    }
    for (size_t i = 0; i < movers; ++i)
        if (entries_[movers_[i]].bodyId) TestCandidates(movers_[i]);
    for (int m : movers_)
        if (entries_[m].bodyId)
            for (int s : large_) TestPair(m, s);
    MoverPairs();
}

void PhysicsWorld::TestCandidates(int m) {
    // TestPair for a mover against resting colliders, with what belongs to the mover read once.
    Entry* entries = entries_.data();  // nothing here adds an entry
    Entry& me = entries[m];
    Rigidbody* body = me.body;
    if (!body) {
        // Nothing to test, but a candidate whose own fields changed still leaves the grid.
        for (int s : me.near)
            if (entries[s].state == State::Resting && Moved(entries[s])) Wake(s);
        return;
    }
    const Collider* mc = me.collider;
    const uint32_t ignored = ignore_[LayerOf(mc)];
    const bool moverTrigger = mc->isTrigger;
    const bool moverDynamic = !body->isKinematic;
    const bool moverAligned = me.shape.aligned;
    const Bounds box = me.box;
    const uint64_t moverKey = Packed(me.id);
    const ObjectId bodyId = body->id();
    const uint32_t step = step_;
    Pair* pairs = pairs_.data();
    size_t pairCount = pairs_.size();
    int dying = -1;    // Dying(mc->transform), when first needed
    int listens = -1;  // Listens(me), likewise
    for (int s : me.near) {
        Entry& c = entries[s];
        if (c.state != State::Resting) continue;
        if (Moved(c)) {
            // It leaves the grid and is tested with the movers.
            Wake(s);
            continue;
        }
        if (!Overlap(box, c.box)) continue;
        Collider* cc = c.collider;
        const GameObject* go = cc->gameObject;
        if (ignored & (1u << (static_cast<unsigned>(go->layer) & 31u))) continue;
        bool trigger = moverTrigger || cc->isTrigger;
        if (!trigger && !moverDynamic) continue;  // a resting collider has no body
        if (!(trigger && moverAligned && c.shape.aligned)) {
            // Not settled by the bounds: the exact test (and a contact for solids) in the general path.
            TestOverlap(m, s);
            pairs = pairs_.data();
            pairCount = pairs_.size();
            continue;
        }
        if (dying < 0) dying = Dying(mc->transform);
        if (dying || Dying(cc->transform)) continue;
        // Usually still in the pair it was in last step: Touched, short of looking the pair up.
        size_t h = static_cast<size_t>(c.pairHint);
        if (h < pairCount) {
            Pair& p = pairs[h];
            if (Packed(p.a) == moverKey && Packed(p.b) == Packed(c.id) && p.trigger && p.seen != step) {
                p.seen = step;
                p.bodyA = bodyId;
                p.bodyB = ObjectId{};
                p.slotA = m;
                p.slotB = s;
                if (listens < 0) listens = Listens(me);
                // A resting collider has no body: its own object is all that could listen.
                if (listens || ObjectListens(go))
                    PairEvents(p, EventKind::TriggerStay, nullptr, later_);
                else
                    QuietStay(p, static_cast<int>(h));
                continue;
            }
        }
        Touched(m, s, true, nullptr);
        pairs = pairs_.data();
        pairCount = pairs_.size();
    }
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
    // Most candidates end here, on what the entries hold.
    const Entry& a = entries_[sa];
    const Entry& b = entries_[sb];
    if (a.body == b.body) return;  // no body on either side, or parts of one body
    if (!Overlap(a.box, b.box)) return;
    TestOverlap(sa, sb);
}

void PhysicsWorld::TestOverlap(int sa, int sb) {
    const Entry& a = entries_[sa];
    const Entry& b = entries_[sb];
    Rigidbody* ra = a.body;
    Rigidbody* rb = b.body;
    Collider* ca = a.collider;
    Collider* cb = b.collider;
    if (ignore_[LayerOf(ca)] & (1u << LayerOf(cb))) return;
    bool trigger = ca->isTrigger || cb->isTrigger;
    if (!trigger && !(ra && !ra->isKinematic) && !(rb && !rb->isKinematic)) return;
    ColliderShape::Contact contact;
    bool exact = trigger && a.shape.aligned && b.shape.aligned;  // the bounds test was the whole test
    if (!exact && !a.shape.Overlaps(b.shape, trigger ? nullptr : &contact)) return;
    if (Dying(ca->transform) || Dying(cb->transform)) return;
    if (trigger) {
        Touched(sa, sb, true, nullptr);
        return;
    }
    Found& f = found_.emplace_back();
    f.a = sa;
    f.b = sb;
    f.bodyA = ra ? ra->id() : ObjectId{};
    f.bodyB = rb ? rb->id() : ObjectId{};
    f.contact = contact;
    f.velocityA = ra ? ra->GetPointVelocity(contact.point) : Vector3::zero();
    f.velocityB = rb ? rb->GetPointVelocity(contact.point) : Vector3::zero();
    Touched(sa, sb, false, &f);
}

void PhysicsWorld::Resolve() {
    // One pass of push-out and inelastic impulse with a little friction: enough for parts falling
    // onto the ground and boxes knocked aside, not a stacking solver.
    for (const Found& f : found_) {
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
    Event ea{kind, p.a, p.bodyA, p.b, p.bodyB, {}, {}, {}, 0.0f, p.slotA, p.slotB};
    Event eb{kind, p.b, p.bodyB, p.a, p.bodyA, {}, {}, {}, 0.0f, p.slotB, p.slotA};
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

[[gnu::always_inline]] inline bool PhysicsWorld::Listens(Entry& e) {
    // Once per step: a train's side is asked for every zone it is in.
    if (e.listenStep != step_) [[unlikely]] {
        const GameObject* go = e.collider->gameObject;
        e.listens = ObjectListens(go) || (e.body && e.body->gameObject != go && ObjectListens(e.body->gameObject));
        e.listenStep = step_;
    }
    return e.listens;
}

int PhysicsWorld::PairOf(Entry& a, Entry& b, bool trigger) {
    // Most pairs are the ones seen last step: try the pair each side remembers before searching.
    for (int h : {b.pairHint, a.pairHint}) {
        if (h < 0 || h >= static_cast<int>(pairs_.size())) continue;
        const Pair& p = pairs_[h];
        if (p.trigger == trigger && ((p.a == a.id && p.b == b.id) || (p.a == b.id && p.b == a.id))) return h;
    }
    int index = FindPair(KeyOf(a.id, b.id, trigger));
    if (index >= 0) a.pairHint = b.pairHint = index;
    return index;
}

void PhysicsWorld::Touched(int sa, int sb, bool trigger, const Found* solid) {
    // Compared with the last step as soon as found: nothing that runs before delivery (the contacts
    // being pushed apart) changes what this decides, and the events keep the order found.
    Entry& a = entries_[sa];
    Entry& b = entries_[sb];
    ObjectId bodyA = a.body ? a.body->id() : ObjectId{};
    ObjectId bodyB = b.body ? b.body->id() : ObjectId{};
    int index = PairOf(a, b, trigger);
    if (index >= 0) {
        Pair& p = pairs_[index];
        if (p.seen == step_) return;
        p.seen = step_;
        // Keep the pair's own orientation; refresh which body each side belongs to.
        bool same = p.a == a.id;
        p.bodyA = same ? bodyA : bodyB;
        p.bodyB = same ? bodyB : bodyA;
        p.slotA = same ? sa : sb;
        p.slotB = same ? sb : sa;
        if (!trigger) return;
        // No user code runs between here and delivery, so who listens now is who would hear it.
        if (Listens(a) || Listens(b))
            PairEvents(p, EventKind::TriggerStay, nullptr, later_);
        else
            QuietStay(p, index);
        return;
    }
    int n = static_cast<int>(pairs_.size());
    pairs_.push_back({a.id, b.id, bodyA, bodyB, trigger, step_, sa, sb, -1});
    a.pairHint = b.pairHint = n;
    added_.push_back({KeyOf(a.id, b.id, trigger), n});
    if (added_.size() >= 32) IndexAdded();  // keeps FindPair's look through added_ short
    PairEvents(pairs_.back(), trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, solid, later_);
}

[[gnu::always_inline]] inline void PhysicsWorld::QuietStay(Pair& p, int index) {
    p.quiet = static_cast<int>(quiet_.size());
    quiet_.push_back({index, static_cast<uint32_t>(later_.size())});
}

void PhysicsWorld::Diff() {
    IndexAdded();
    // Exits first, so that a train leaving one zone and entering the next hears it in that order.
    for (size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].seen == step_) {
            ++i;
            continue;
        }
        if (pairs_[i].trigger) PairEvents(pairs_[i], EventKind::TriggerExit, nullptr, events_);
        RemovePair(i);
    }
    quietBase_ = events_.size();
    if (events_.empty())
        events_.swap(later_);
    else
        events_.insert(events_.end(), later_.begin(), later_.end());
}
