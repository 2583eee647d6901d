#include "engine/kits/MeshExplosion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/ShapeRenderer.h"

namespace {
constexpr float kBounceSpeed = 3.0f;  // slower landings settle at once
constexpr float kBounce = 0.3f;
}  // namespace

GameObject* MeshExplosion::Explode(GameObject* target, float force) {
    if (!target) return nullptr;
    auto shapes = target->GetComponentsInChildren<ShapeRenderer>();
    if (shapes.empty()) return nullptr;
    GameObject* root = GameObject::Create(target->name + " pieces");
    auto* kit = root->AddComponent<MeshExplosion>();
    kit->force = force;
    Vector3 middle;
    for (ShapeRenderer* s : shapes) middle += s->transform->TransformPoint(s->center);
    middle = middle / static_cast<float>(shapes.size());
    unsigned k = 0;
    for (ShapeRenderer* s : shapes) {
        GameObject* piece = GameObject::Create(s->gameObject->name, root->transform);
        piece->transform->SetPosition(s->transform->TransformPoint(s->center));
        piece->transform->SetRotation(s->transform->rotation());
        piece->transform->localScale = s->transform->lossyScale();
        auto* copy = piece->AddComponent<ShapeRenderer>();
        copy->shape = s->shape;
        copy->size = s->size;
        copy->color = s->color;
        copy->emissive = s->emissive;
        copy->segments = s->segments;
        copy->material = s->material;
        Vector3 out = piece->transform->position() - middle;
        // A fixed scatter per piece, so the same crash looks the same every run.
        ++k;
        Vector3 jitter{std::sin(k * 12.9898f), 0.5f + 0.5f * std::fabs(std::sin(k * 78.233f)), std::cos(k * 37.719f)};
        Vector3 dir = (out.magnitude() > 1e-3f ? out.normalized() : Vector3::up()) + jitter;
        Piece p;
        p.t = piece->transform;
        p.velocity = dir.normalized() * force + Vector3{0, force * 0.6f, 0};
        p.spinAxis = Vector3{jitter.z, 1.0f, jitter.x}.normalized();
        p.spin = 200.0f + 90.0f * static_cast<float>(k % 5);
        p.rest = 0.5f * std::fabs(s->size.y * piece->transform->localScale.y);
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
        if (pos.y <= ground + p.rest && p.velocity.y <= 0) {
            if (p.velocity.y < -kBounceSpeed) {
                p.velocity = Vector3{p.velocity.x * 0.7f, -p.velocity.y * kBounce, p.velocity.z * 0.7f};
            } else {
                p.velocity = p.velocity * (1.0f - Mathf::Clamp01(4.0f * dt));  // sliding to a stop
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
