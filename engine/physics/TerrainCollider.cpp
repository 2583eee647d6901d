/*
 * Gives dynamic bodies a ground to rest on without building contacts between shapes. Constructors
 * and destructors keep a shared registry current, and both the height lookup and the landing step
 * walk it, skipping disabled or inactive grounds. HeightAt answers for one ground, and Land
 * samples it under each body, then corrects position, velocity and spin directly. Land reads world
 * bounds, so body transforms must already be moved for the step.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TerrainData.h"

namespace {
std::vector<TerrainCollider*>& Registry() {
    static std::vector<TerrainCollider*> all;
    return all;
}

// Slower landings do not bounce: a part at rest would otherwise hop on gravity's step.
constexpr float kBounceSpeed = 2.0f;
constexpr float kSlop = 0.005f;
}  // namespace

TerrainCollider::TerrainCollider() { Registry().push_back(this); }

TerrainCollider::~TerrainCollider() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<TerrainCollider*>& TerrainCollider::all() { return Registry(); }

bool TerrainCollider::HeightAt(float x, float z, float& height) const {
    Vector3 origin = transform->position();
    const TerrainData* d = terrainData.get();
    // Without data the ground has no edges, so this branch succeeds for any x and z.
    if (!d) {
        height = origin.y;
        return true;
    }
    // Only the object's position is applied, so rotating or scaling it does not move the field.
    float lx = x - origin.x, lz = z - origin.z;
    if (!d->valid() || lx < 0 || lz < 0 || lx > d->size.x || lz > d->size.z) return false;
    height = origin.y + d->GetInterpolatedHeight(lx, lz);
    return true;
}

bool TerrainCollider::GroundHeight(float x, float z, float& height) {
    bool found = false;
    // The result starts from the first hit rather than from zero, so ground below y = 0 is
    // reported correctly; with no hit, `height` is left untouched.
    for (const TerrainCollider* t : Registry()) {
        float h = 0;
        if (!t->enabled() || !t->gameObject->activeInHierarchy() || !t->HeightAt(x, z, h)) continue;
        height = found ? std::max(height, h) : h;
        found = true;
    }
    return found;
}

void TerrainCollider::Land(const std::vector<Rigidbody*>& bodies, float dt) {
    if (Registry().empty()) return;
    for (Rigidbody* rb : bodies) {
        if (rb->isKinematic || !rb->enabled() || !rb->gameObject->activeInHierarchy()) continue;
        // The body's solid shapes, as one box: its lowest point against the ground under its
        // footprint (corners and middle), which is enough for parts on gently sloping hills.
        bool any = false;
        Bounds box;
        for (Collider* c : rb->gameObject->GetComponentsInChildren<Collider>()) {
            // Child colliders that belong to another body are left out, or that body's shapes
            // would lift this one.
            if (c->isTrigger || !c->enabled() || c->attachedRigidbody() != rb) continue;
            Bounds b = c->bounds();
            if (any) {
                box.Encapsulate(b);
            } else {
                box = b;
                any = true;
            }
        }
        if (!any) continue;
        Vector3 lo = box.min(), hi = box.max();
        float ground = 0, bounce = 0, friction = 0;
        bool found = false;
        for (const TerrainCollider* t : Registry()) {
            if (!t->enabled() || !t->gameObject->activeInHierarchy()) continue;
            for (Vector3 p : {box.center, Vector3{lo.x, 0, lo.z}, Vector3{lo.x, 0, hi.z}, Vector3{hi.x, 0, lo.z},
                              Vector3{hi.x, 0, hi.z}}) {
                float h = 0;
                // The highest sample wins and brings its own bounce and friction; on a tie the
                // earlier one stays.
                if (!t->HeightAt(p.x, p.z, h) || (found && h <= ground)) continue;
                ground = h;
                bounce = t->bounciness;
                friction = t->friction;
                found = true;
            }
        }
        // With no ground found, -1 falls below the slop test and the body is left alone.
        float depth = found ? ground - lo.y : -1.0f;
        // A body hovering within the slop still counts as touching: it is not lifted, but friction
        // keeps acting.
        if (depth < -kSlop) continue;
        if (depth > 0) rb->transform->SetPosition(rb->transform->position() + Vector3{0, depth, 0});
        Vector3 v = rb->velocity;
        // With bounciness 0.3, falling at 5 m/s becomes rising at 1.5, while falling at 1.5 just
        // stops. Upward speed is kept.
        if (v.y < 0) v.y = v.y < -kBounceSpeed ? -v.y * bounce : 0.0f;
        // Sliding friction against the weight; what is left of a slow slide stops.
        Vector3 flat{v.x, 0, v.z};
        float speed = flat.magnitude();
        // For friction 0.6, gravity 10 and a step of 0.02 s this is 0.12 m/s, so a slide at 1 m/s
        // drops to 0.88.
        float slow = friction * std::fabs(Physics::gravity.y) * dt;
        flat = speed > slow ? flat * ((speed - slow) / speed) : Vector3{};
        rb->velocity = {flat.x, v.y, flat.z};
        // The clamp keeps a large friction or step from reversing the spin.
        rb->angularVelocity = rb->angularVelocity * std::max(0.0f, 1.0f - 4.0f * friction * dt);
    }
}
