/*
 * Rebuilds each drawn part of an object as a loose copy and moves the copies by plain arithmetic
 * on their transforms, without rigid bodies. Explode gathers the parts, averages their centres,
 * launches every copy away from that middle and hides the target. Update then steps the pieces in
 * scaled time, so a timeScale of 0 freezes them in the air.
 */
#include "engine/kits/MeshExplosion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeRenderer.h"

namespace {
constexpr float kBounceSpeed = 3.0f;  // slower landings settle at once
constexpr float kBounce = 0.3f;
}  // namespace

GameObject* MeshExplosion::Explode(GameObject* target, float force) {
    if (!target) return nullptr;
    // Shapes and models alike: each piece starts where its part's middle is.
    struct Part {
        Transform* t;
        ShapeRenderer* shape;
        MeshRenderer* model;
        Vector3 center;
        float height;
    };
    std::vector<Part> parts;
    for (ShapeRenderer* s : target->GetComponentsInChildren<ShapeRenderer>())
        parts.push_back({s->transform, s, nullptr, s->center, s->size.y});
    for (MeshRenderer* m : target->GetComponentsInChildren<MeshRenderer>())
        parts.push_back({m->transform, nullptr, m, m->center(), m->size().y});
    if (parts.empty()) return nullptr;
    GameObject* root = GameObject::Create(target->name + " pieces");
    auto* kit = root->AddComponent<MeshExplosion>();
    kit->force = force;
    Vector3 middle;
    for (const Part& p : parts) middle += p.t->TransformPoint(p.center);
    middle = middle / static_cast<float>(parts.size());
    unsigned k = 0;
    for (const Part& part : parts) {
        GameObject* piece = GameObject::Create(part.t->gameObject->name, root->transform);
        piece->transform->SetRotation(part.t->rotation());
        // The new root is never scaled, so the part's world scale can serve as the local one.
        piece->transform->localScale = part.t->lossyScale();
        if (ShapeRenderer* s = part.shape) {
            piece->transform->SetPosition(part.t->TransformPoint(s->center));
            auto* copy = piece->AddComponent<ShapeRenderer>();
            copy->shape = s->shape;
            copy->size = s->size;
            copy->color = s->color;
            copy->emissive = s->emissive;
            copy->segments = s->segments;
            copy->material = s->material;
        } else {
            // A model draws about its own origin: the piece stands there.
            piece->transform->SetPosition(part.t->position());
            auto* copy = piece->AddComponent<MeshRenderer>();
            copy->model = part.model->model;
            copy->color = part.model->color;
        }
        Vector3 out = part.t->TransformPoint(part.center) - middle;
        // A fixed scatter per piece, so the same crash looks the same every run.
        ++k;
        Vector3 jitter{std::sin(k * 12.9898f), 0.5f + 0.5f * std::fabs(std::sin(k * 78.233f)), std::cos(k * 37.719f)};
        // A lone part is itself the middle, which leaves no outward direction, so up stands in.
        // The jitter's y lies between 0.5 and 1 and tilts every throw upwards.
        Vector3 dir = (out.magnitude() > 1e-3f ? out.normalized() : Vector3::up()) + jitter;
        Piece p;
        p.t = piece->transform;
        p.velocity = dir.normalized() * force + Vector3{0, force * 0.6f, 0};
        p.spinAxis = Vector3{jitter.z, 1.0f, jitter.x}.normalized();
        // Spins run from 200 to 560 degrees per second in steps of 90, repeating every five
        // pieces.
        p.spin = 200.0f + 90.0f * static_cast<float>(k % 5);
        // A height of 2 at scale 1.5 rests 1.5 above the ground; fabs keeps this positive for
        // mirrored scales.
        p.rest = 0.5f * std::fabs(part.height * piece->transform->localScale.y);
        kit->pieces_.push_back(p);
    }
    target->SetActive(false);
    return root;
}

void MeshExplosion::Update() {
    const float dt = Time::deltaTime;
    for (Piece& p : pieces_) {
        Transform* t = p.t.get();
        if (!t) continue;
        Vector3 pos = t->position();
        float ground = groundHeight, h = 0;
        if (TerrainCollider::GroundHeight(pos.x, pos.z, h)) ground = std::max(ground, h);
        // Only pieces that are not rising count as landed, so one launched from below this height
        // is not pinned at the start.
        if (pos.y <= ground + p.rest && p.velocity.y <= 0) {
            // Landing at 5 rebounds at 1.5 with 70% of the sideways speed; the next landing on
            // level ground is then too slow to bounce and settles.
            if (p.velocity.y < -kBounceSpeed) {
                p.velocity = Vector3{p.velocity.x * 0.7f, -p.velocity.y * kBounce, p.velocity.z * 0.7f};
            } else {
                // At 60 frames a second about 93% of the speed is kept per frame. The clamp stops
                // the piece dead on frames of 0.25 s or longer instead of reversing it.
                p.velocity = p.velocity * (1.0f - Mathf::Clamp01(4.0f * dt));  // sliding to a stop
                // With no fall speed the piece stays in this branch while the ground holds it;
                // once the ground drops away, gravity takes over again.
                p.velocity.y = 0;
                p.spin *= 1.0f - Mathf::Clamp01(4.0f * dt);
            }
            pos.y = ground + p.rest;
        } else {
            p.velocity.y -= gravity * dt;
        }
        t->SetPosition(pos + p.velocity * dt);
        t->Rotate(p.spinAxis, p.spin * dt, Space::World);
    }
}
