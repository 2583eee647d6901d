// The sorted index that finds a pair by its two colliders, and the sweep that ends the pairs of a
// collider that left the world between steps.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldHelpers.h"

using namespace physics_detail;

bool PhysicsWorld::Departed(ObjectId id) const {
    auto* c = Live<Collider>(id);
    if (!c || c->physicsSlot < 0 || entries_[c->physicsSlot].id != id) return true;
    return Dying(c->transform);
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
