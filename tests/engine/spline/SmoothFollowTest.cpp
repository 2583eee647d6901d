#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/spline/SmoothFollow.h"
#include "tests/support/Harness.h"

TEST(SmoothFollow, SettlesBehindAndAboveTheTargetLookingAtIt) {
    Harness h;
    GameObject* target = GameObject::Create("train");
    target->transform->SetEulerAngles({0, 90, 0});  // facing +X
    target->transform->SetPosition({10, 2, 0});
    GameObject* cam = GameObject::Create("camera");
    cam->transform->SetPosition({40, 30, 60});
    auto* f = cam->AddComponent<SmoothFollow>();
    f->target = target->transform;
    f->distance = 20;
    f->height = 5;
    h.Step(1);
    float firstHeight = cam->transform->position().y;
    EXPECT_LT(firstHeight, 30);  // eased, not jumped
    EXPECT_GT(firstHeight, 7);
    h.StepSeconds(6);
    Vector3 p = cam->transform->position();
    EXPECT_NEAR(p.x, -10, 0.05f);
    EXPECT_NEAR(p.y, 7, 0.05f);
    EXPECT_NEAR(p.z, 0, 0.05f);
    Vector3 look = (target->transform->position() - p).normalized();
    EXPECT_GT(Vector3::Dot(cam->transform->forward(), look), 0.9999f);
}

TEST(SmoothFollow, TrailsAMovingTargetAndSnapsOnRequest) {
    Harness h;
    GameObject* target = GameObject::Create("train");
    GameObject* cam = GameObject::Create("camera");
    auto* f = cam->AddComponent<SmoothFollow>();
    f->target = target->transform;
    f->distance = 10;
    f->height = 3;
    f->SnapToTarget();
    EXPECT_NEAR(Vector3::Distance(cam->transform->position(), Vector3(0, 3, -10)), 0, 1e-4f);
    // The target drives along +Z at 20 units/s; the camera keeps its distance behind.
    for (int i = 0; i < 300; ++i) {
        target->transform->Translate({0, 0, 20.0f / 60.0f}, Space::World);
        h.Step(1);
    }
    Vector3 tp = target->transform->position(), cp = cam->transform->position();
    EXPECT_NEAR(tp.z - cp.z, 10, 1e-3f);
    EXPECT_NEAR(cp.y, 3, 1e-3f);
    // A new target far away: snapping puts the camera there at once.
    GameObject* other = GameObject::Create("other");
    other->transform->SetPosition({500, 0, 0});
    f->target = other->transform;
    f->SnapToTarget();
    EXPECT_NEAR(Vector3::Distance(cam->transform->position(), Vector3(500, 3, -10)), 0, 1e-3f);
    f->target = nullptr;
    h.Step(1);  // no target: stays put
    EXPECT_NEAR(cam->transform->position().x, 500, 1e-3f);
}
