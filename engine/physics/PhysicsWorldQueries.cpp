// Raycast and OverlapSphere: the colliders not in the grid, then the grid cells the query covers.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldHelpers.h"

using namespace physics_detail;

// Together with the grid this reaches every registered collider. Pending ones are included, so a
// collider can be found by a query before its first step. fn must not add to or remove from these
// lists.
template <class F>
void PhysicsWorld::ForEachUnresting(F&& fn) {
    for (int s : movers_) fn(s);
    for (int s : large_) fn(s);
    for (int s : pending_) fn(s);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                           bool hitTriggers) {
    // With a unit direction, distances along the ray are in world units. The negated comparison
    // also turns away a NaN maxDistance.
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
        // Passing best as the limit lets each hit shorten the search. A first hit is taken as it
        // comes, later ones only when strictly nearer, so on a tie the first one found stays.
        if (c->worldShape().Raycast(origin, dir, best, d, n) && (bestSlot < 0 || d < best)) {
            best = d;
            bestSlot = s;
            bestNormal = n;
        }
    };
    // Runs before the grid walk because a hit here lowers best, and with it the far end of the
    // walk.
    ForEachUnresting(test);

    // Walk the grid cells along the ray, nearest first, inside the bounds of everything resting.
    if (hasRestingBounds_) {
        Bounds b = restingBounds_;
        b.Expand(0.01f);
        // Narrows t0..t1 to the part of the ray inside the bounds, one axis at a time. From x = 0
        // along +x, bounds of 10 to 20 give a = 10 and c = 20. Starting t0 at 0 leaves out what
        // lies behind the origin.
        float t0 = 0.0f, t1 = best;
        Vector3 mn = b.min(), mx = b.max();
        const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
        const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i) {
            // Nearly parallel to this pair of faces: dividing would blow up, so the origin just
            // has to lie between them.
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
            // tMax is the distance from the origin to the next cell face on each axis, tDelta the
            // distance between two faces. With 8-unit cells, p = 3 in cell 0 and d = 0.5, the face
            // at 8 is 10 further on and later ones follow every 16. With d = -0.5 the face at 0 is
            // 6 further on.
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
                    // Infinity keeps an axis the ray does not move along from being chosen for the
                    // next move.
                    tMax[i] = tDelta[i] = std::numeric_limits<float>::infinity();
                }
            }
            // A collider is listed in each cell it covers; a fresh stamp per query makes sure it
            // is tested once.
            ++stamp_;
            for (int guard = 0; guard < 1000000; ++guard) {
                if (const std::vector<int>* items = grid_.Cell(cell[0], cell[1], cell[2]))
                    for (int s : *items) {
                        if (entries_[s].stamp == stamp_) continue;
                        entries_[s].stamp = stamp_;
                        test(s);
                    }
                // Picks the axis whose cell face comes first, so the walk enters the neighbouring
                // cell there.
                int axis = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
                float exit = tMax[axis];
                // A hit is final only if it lies within this cell. With the exit at 10, a hit at
                // 12 may still be beaten by a collider in the next cell; with the exit at 18 it
                // may not.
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
        // A collider with a body reports the body's transform, which may be that of a parent
        // object.
        hit->transform = hit->rigidbody ? hit->rigidbody->transform : c->transform;
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius, int layerMask, bool hitTriggers) {
    std::vector<Collider*> out;
    // Turns away negative and NaN radii; zero is allowed and tests a single point.
    if (!(radius >= 0.0f)) return out;
    ColliderShape sphere;
    sphere.type = ColliderShape::Type::Sphere;
    sphere.center = position;
    sphere.radius = radius;
    ++stamp_;
    auto test = [&](int s) {
        Entry& e = entries_[s];
        // Neighbouring cells can list the same collider, and without the stamp it would appear in
        // the result more than once.
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        Collider* c = e.collider;
        if (!(static_cast<unsigned>(layerMask) & (1u << LayerOf(c)))) return;
        if (c->isTrigger && !hitTriggers) return;
        if (c->worldShape().Overlaps(sphere)) out.push_back(c);
    };
    ForEachUnresting(test);
    SpatialHashGrid::CellRange r = grid_.RangeOf(sphere.bounds());
    // For a very large sphere it is cheaper to go through the entries than the cells. Only resting
    // ones are left to test there, since the others were covered above.
    if (r.count() <= kMaxQueryCells) {
        grid_.Query(r, test);
    } else {
        for (int s = 0; s < static_cast<int>(entries_.size()); ++s)
            if (entries_[s].state == State::Resting) test(s);
    }
    return out;
}
