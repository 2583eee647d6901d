#pragma once
// The physics system: each fixed step it integrates bodies, finds overlapping colliders, pushes
// solid contacts apart and then delivers trigger and collision callbacks.
//
// Broadphase. Colliders without a body rest in a uniform hash grid; colliders with a body (or
// whose placement changed) are "movers". Only movers are tested: against the grid cells they
// cover, against oversized resting colliders and against each other. A step therefore costs in
// proportion to the movers and what surrounds them, not to the number of zones along the track.
// Transforms have public fields, so a moved zone is found by looking: every grid candidate of a
// mover is compared with its cached placement and shape before it is tested, and a fixed number of
// resting colliders per step re-read their placement (round robin) to find zones moved far from
// any mover. A collider found moved becomes a mover until it has stood still for a while.
//
// Per overlapping zone a step does little: a mover keeps its grid candidates while it covers the
// same cells and the grid is unchanged, a pair is found again through the index its resting side
// remembers, and a stay nobody listens to becomes no event at all, only a note in case a callback
// earlier in the same batch gives one side a listener.
//
// The code follows those phases: PhysicsWorld.cpp (joining and leaving, settings), PhysicsWorldStep.cpp
// (the step up to the events), PhysicsWorldPairs.cpp (the pair index, colliders leaving between steps),
// PhysicsWorldDelivery.cpp (callbacks), PhysicsWorldQueries.cpp; per-collider and per-pair records
// are in detail/WorldTypes.h.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/SpatialHashGrid.h"
#include "engine/physics/detail/WorldTypes.h"

class Collider;
class Rigidbody;
class GameObject;
class Transform;
struct RaycastHit;

class PhysicsWorld : public EngineSystem {
public:
    static PhysicsWorld& Instance();

    void FixedStep(float dt) override;
    void AfterUpdate() override;
    void Reset() override;

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    // walkHierarchy is false from a destructor, when the hierarchy may already be freed.
    void Unregister(Rigidbody* body, bool walkHierarchy);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                 bool hitTriggers);
    std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask, bool hitTriggers);
    void SyncTransforms();

    // Counts for tests and benchmarks.
    size_t colliderCount() const { return entries_.size() - free_.size(); }
    size_t restingCount() const;
    size_t moverCount() const { return movers_.size(); }
    size_t contactCount() const { return pairs_.size(); }

    int restingChecksPerStep = 32;  // resting colliders whose world pose is re-read each step
    int quietStepsToRest = 50;      // a collider moved by code rests again after this many still steps

private:
    using State = physics_detail::State;
    using EventKind = physics_detail::EventKind;
    using Entry = physics_detail::Entry;
    using Found = physics_detail::Found;
    using PairKey = physics_detail::PairKey;
    using PairSlot = physics_detail::PairSlot;
    using Pair = physics_detail::Pair;
    using Quiet = physics_detail::Quiet;
    using Event = physics_detail::Event;

    // PhysicsWorld.cpp: colliders and bodies joining and leaving, and the states a collider is in.
    Rigidbody* BodyOf(Entry& e);
    void Reattach(int slot);
    void ListAdd(std::vector<int>& list, int slot);
    void ListRemove(std::vector<int>& list, int slot);
    void Detach(int slot);
    void Refresh(Entry& e);
    void Rest(int slot);
    void Wake(int slot);
    void MarkSubtree(Transform* t);

    // PhysicsWorldStep.cpp: the step up to the events, in the order FixedStep runs it.
    static bool PlacementMoved(const Entry& e);
    static bool Moved(const Entry& e);
    // The round robin reads only the placement (as little memory as it can); the rest also the
    // collider's own fields.
    bool CheckResting(int slot);
    void ProcessPending();
    void UpdateMovers();
    void CheckRestingRoundRobin();
    void FindPairs();
    void TestCandidates(int mover);
    void TestPair(int a, int b);
    void TestOverlap(int a, int b);
    void Touched(int a, int b, bool trigger, const Found* solid);
    void MoverPairs();
    void Resolve();
    void PairEvents(const Pair& p, EventKind kind, const Found* f, std::vector<Event>& out);
    bool Listens(Entry& e);
    void QuietStay(Pair& p, int index);
    int PairOf(Entry& a, Entry& b, bool trigger);
    void Diff();

    // PhysicsWorldPairs.cpp: the sorted index of pairs, and pairs whose collider left.
    static PairKey KeyOf(ObjectId a, ObjectId b, bool trigger);
    int FindPair(const PairKey& key) const;
    void IndexAdded();
    void RemovePair(size_t index);
    bool Departed(ObjectId id) const;
    void SweepDepartures();

    // PhysicsWorldDelivery.cpp: the callbacks.
    void Deliver();
    bool DeliverEvent(const Event& ev);
    // registered: go holds a collider or body that is in the world.
    bool DeliverTo(GameObject* go, const Event& ev, Collider* other, bool registered);
    bool SideListens(int slot, ObjectId collider, ObjectId body) const;
    bool CallbackListens(const Quiet& q, uint32_t calls);
    Collider* ColliderAt(int slot, ObjectId id) const;
    Rigidbody* BodyAt(int slot, ObjectId id) const;

    // PhysicsWorldQueries.cpp
    template <class F>
    void ForEachUnresting(F&& fn);

    std::vector<Entry> entries_;
    std::vector<int> free_, pending_, large_, movers_;
    std::vector<ObjectId> reattach_;
    std::vector<Rigidbody*> bodies_;
    SpatialHashGrid grid_{8.0f};
    SpatialHashGrid moverGrid_{16.0f};
    Bounds restingBounds_;
    bool hasRestingBounds_ = false;
    uint32_t stamp_ = 0;
    uint32_t step_ = 0;
    // Counts colliders and bodies leaving (and resets): while it stands still, every object that
    // takes part in a pair is alive, so delivery may keep its pointers across callbacks.
    uint64_t departures_ = 0;
    uint64_t departuresAtFind_ = 0;  // departures_ when this step's pairs were found
    size_t roundRobin_ = 0;
    uint32_t ignore_[32] = {};

    std::vector<Found> found_;
    std::vector<Pair> pairs_;
    // Sorted by key; pairs found new this step wait in added_ until the step's pairs are all seen.
    std::vector<PairSlot> pairIndex_, added_;
    std::vector<Event> events_, later_;
    std::vector<Quiet> quiet_;
    size_t quietBase_ = 0;  // events_ ahead of later_'s in the batch
    uint64_t resets_ = 0;
    // What CallbackListens found for the last first side, and when.
    ObjectId heardCollider_;
    uint32_t heardCalls_ = 0, heardStep_ = 0;
    bool heard_ = false;
};
