// Raycast and OverlapSphere over resting zones, movers and triggers.
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Queries = PhysicsTest;

TEST_F(Queries, RaycastFindsTheNearestColliderAlongALongLine) {
    for (int i = 1; i <= 1000; ++i) Zone(Named("post", i), {20.0f * i, 0, 0}, {2, 2, 2}, false);
    h.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject->name, "post1");
    // Post 1 is centred at x 20 with half size 1, so its near face is at 19 and the normal points
    // back along the ray.
    EXPECT_NEAR(hit.distance, 19.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(hit.transform, hit.collider->transform);

    // From the far end of the row: post1000 covers x 19999 to 20001, so the ray meets it after 1
    // unit.
    ASSERT_TRUE(Physics::Raycast({20002, 0, 0}, {-1, 0, 0}, 100.0f, hit));
    EXPECT_EQ(hit.collider->gameObject->name, "post1000");
    // Three misses: the range ends 0.1 short of the face at 19, a ray at y 5 passes above box tops
    // at y 1, and a zero direction hits nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 18.9f));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {1, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    // Starting inside a collider does not hit it.
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject->name, "post2");
}

TEST_F(Queries, RaycastHonoursLayersTriggersAndMovingBodies) {
    GameObject* trigger = Zone("trigger", {0, 0, 5});
    GameObject* hidden = Zone("hidden", {0, 0, 10}, {2, 2, 2}, false);
    hidden->layer = 2;  // "Ignore Raycast"
    GameObject* train = Train("train", {0, 0, 15});
    RaycastHit hit;
    // Before any step: found among the colliders still waiting to be placed.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject, trigger);
    h.Step();
    // With triggers off the ray passes the first box, and the default mask leaves out layer 2, so
    // the train behind both is hit.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject, train);
    EXPECT_EQ(hit.rigidbody, train->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject, hidden);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, 1 << 7));
}

TEST_F(Queries, OverlapSphereListsWhatTouchesIt) {
    for (int i = 0; i < 100; ++i) Zone(Named("z", i), {10.0f * i, 0, 0});
    GameObject* train = Train("train", {500, 3, 0});
    h.Step();
    std::vector<std::string> names;
    // The sphere spans x 490.5 to 509.5, enough for z49 (up to 491) and z51 (from 509); the
    // train's underside is at y 2.5.
    for (Collider* c : Physics::OverlapSphere({500, 0, 0}, 9.5f)) names.push_back(c->gameObject->name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"train", "z49", "z50", "z51"}));
    // A layer changed after the step counts at once, with no further step before the queries.
    train->layer = 5;
    EXPECT_EQ(Physics::OverlapSphere({500, 3, 0}, 0.1f, 1 << 5).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({500, 3, 0}, 0.1f, 1).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -1.0f).size(), 0u);
}

}  // namespace
