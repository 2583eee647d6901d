#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

bool ObjectListens(const GameObject* go) {
    for (const auto& c : go->components())
        if ((c->tickFlags & TickTriggerStay) && c->enabled() && c.get() != go->transform) return true;
    return false;
}

// Bounds::Intersects where the compiler can see it.
inline bool Overlap(const Bounds& a, const Bounds& b) {
    Vector3 d = b.center - a.center;
    return std::fabs(d.x) <= a.extents.x + b.extents.x && std::fabs(d.y) <= a.extents.y + b.extents.y &&
           std::fabs(d.z) <= a.extents.z + b.extents.z;
}

unsigned LayerOf(const Collider* c) { return static_cast<unsigned>(c->gameObject->layer) & 31u; }
}  // namespace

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
    e.parametersField = c->shapeParametersField();
    e.state = State::Pending;
    c->physicsSlot = slot;
    // Fields are usually set right after AddComponent: the shape is read at the next step.
    ListAdd(pending_, slot);
}

void PhysicsWorld::Unregister(Collider* c) {
    ++departures_;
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
    ++departures_;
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

int PhysicsWorld::FindPair(const PairKey& key) const {
    auto it = std::lower_bound(pairIndex_.begin(), pairIndex_.end(), key,
                               [](const PairSlot& s, const PairKey& k) { return s.key < k; });
    if (it != pairIndex_.end() && it->key == key) return it->index;
    // Found new earlier in this step: a few at most, except when a level starts.
    for (const PairSlot& s : added_)
        if (s.key == key) return s.index;
    return -1;
}

void PhysicsWorld::IndexAdded() {
    if (added_.empty()) return;
    if (added_.size() == 1) {  // the usual case: the next zone along the track
        auto at = std::lower_bound(pairIndex_.begin(), pairIndex_.end(), added_[0].key,
                                   [](const PairSlot& s, const PairKey& k) { return s.key < k; });
        pairIndex_.insert(at, added_[0]);
        added_.clear();
        return;
    }
    std::sort(added_.begin(), added_.end(), [](const PairSlot& x, const PairSlot& y) { return x.key < y.key; });
    // Merge from the back, in place: no buffer to allocate.
    size_t i = pairIndex_.size(), j = added_.size();
    pairIndex_.resize(i + j);
    for (size_t out = pairIndex_.size(); j > 0;) {
        if (i > 0 && added_[j - 1].key < pairIndex_[i - 1].key)
            pairIndex_[--out] = pairIndex_[--i];
        else
            pairIndex_[--out] = added_[--j];
    }
    added_.clear();
}

void PhysicsWorld::RemovePair(size_t i) {
    auto slotOf = [this](const Pair& p) {
        PairKey key = KeyOf(p.a, p.b, p.trigger);
        return std::lower_bound(pairIndex_.begin(), pairIndex_.end(), key,
                                [](const PairSlot& s, const PairKey& k) { return s.key < k; });
    };
    pairIndex_.erase(slotOf(pairs_[i]));
    if (i + 1 != pairs_.size()) {
        Pair& p = pairs_[i];
        p = pairs_.back();
        slotOf(p)->index = static_cast<int>(i);
        if (static_cast<size_t>(p.quiet) < quiet_.size() && quiet_[p.quiet].pair == static_cast<int>(pairs_.size() - 1))
            quiet_[p.quiet].pair = static_cast<int>(i);
        int n = static_cast<int>(entries_.size());
        if (p.slotA < n && entries_[p.slotA].id == p.a) entries_[p.slotA].pairHint = static_cast<int>(i);
        if (p.slotB < n && entries_[p.slotB].id == p.b) entries_[p.slotB].pairHint = static_cast<int>(i);
    }
    pairs_.pop_back();
}

// ---------------------------------------------------------------- delivery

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
    return called;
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
        if (entries_[s].state == State::Resting || entries_[s].state == State::Large) CheckResting(s);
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
    ++departures_;
    ++resets_;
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
