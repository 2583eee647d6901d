// Terrain colliders: the solid ground dynamic bodies fall onto, bounce on and come to rest on.
#include "engine/physics/TerrainCollider.h"
#include "engine/render/TerrainData.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Ground = PhysicsTest;

// Not kinematic, so unlike Train it is moved by the physics.
GameObject* Part(Vector3 pos, Vector3 velocity = {}) {
    GameObject* go = GameObject::Create("part");
    go->transform->localPosition = pos;
    go->AddComponent<Rigidbody>()->velocity = velocity;
    go->AddComponent<BoxCollider>()->size = {1, 1, 1};
    return go;
}

// A 100 x 100 ground with its corner at the origin rising from 0 at x = 0 to 10 at x = 100.
TerrainData* Slope() {
    auto* d = GameObject::Create("slopeData")->AddComponent<TerrainData>();
    d->size = {100, 10, 100};
    // The heights are fractions of size.y, stored with x running fastest: each row goes 0, 1, so x
    // = 50 gives 0.5 * 10 = 5 at any z.
    d->heightmapResolution = 2;
    d->heights = {0, 1, 0, 1};
    return d;
}

TEST_F(Ground, AFallingPartBouncesAndSettlesOnTheGroundNeverBelowIt) {
    struct Case {
        const char* name;
        bool slope;
        Vector3 at;
        float rest;  // the ground's height there
    };
    // The slope climbs 0.1 per unit of x, so under a box 1 wide at x = 50 the ground goes from
    // 4.95 to 5.05. That is where the 0.05 added to the resting height comes from.
    for (const Case& c : {Case{"flat ground at 2", false, {5, 30, 5}, 2.0f}, Case{"terrain", true, {50, 40, 20}, 5.0f},
                          Case{"past the terrain's edge: the flat ground", true, {150, 30, 20}, 2.0f}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameObject* flat = GameObject::Create("ground");
        // Without terrain data the collider is a flat ground at its object's height. At x = 50 it
        // lies under the slope (2 against 5); at x = 150 the slope has ended and it catches the
        // part.
        flat->transform->localPosition = {0, 2, 0};
        flat->AddComponent<TerrainCollider>();
        if (c.slope) GameObject::Create("terrain")->AddComponent<TerrainCollider>()->terrainData = Slope();
        GameObject* part = Part(c.at, {0, 0, 3});
        auto* rb = part->GetComponent<Rigidbody>();
        auto* box = part->GetComponent<BoxCollider>();
        float lowest = 1e9f;
        bool landed = false, bounced = false;
        // 500 frames of 0.02 s are 10 s, time enough to fall, bounce and settle.
        for (int i = 0; i < 500; ++i) {
            h.Step();
            float bottom = box->bounds().min().y;
            lowest = std::min(lowest, bottom);
            if (bottom < c.rest + 0.1f) landed = true;
            // Only upward speed after the first landing counts, and the limit of 1 keeps small
            // jitter from passing as a bounce.
            if (landed && rb->velocity.y > 1.0f) bounced = true;
        }
        EXPECT_TRUE(bounced);
        // Taken over every frame, so sinking in for a moment on impact fails too.
        EXPECT_GT(lowest, c.rest - 0.01f);
        // At rest, on the ground's height under the part (the slope lifts its lower side's footprint).
        EXPECT_NEAR(box->bounds().min().y, c.rest + (c.slope && c.at.x < 100 ? 0.05f : 0.0f), 0.1f);
        EXPECT_LT(rb->velocity.magnitude(), 0.05f);
    }
}

TEST_F(Ground, TheHighestEnabledGroundUnderAPointIsTheGroundHeight) {
    float height = 0;
    EXPECT_FALSE(TerrainCollider::GroundHeight(0, 0, height));
    auto* flat = GameObject::Create("ground")->AddComponent<TerrainCollider>();
    GameObject::Create("terrain")->AddComponent<TerrainCollider>()->terrainData = Slope();
    // Both grounds lie under this point, and the slope's 5 wins over the flat 0.
    ASSERT_TRUE(TerrainCollider::GroundHeight(50, 50, height));
    EXPECT_NEAR(height, 5.0f, 1e-4f);
    // x = -10 is off the terrain, so only the flat ground answers; once that is disabled there is
    // none.
    ASSERT_TRUE(TerrainCollider::GroundHeight(-10, 50, height));
    EXPECT_NEAR(height, 0.0f, 1e-4f);
    flat->SetEnabled(false);
    EXPECT_FALSE(TerrainCollider::GroundHeight(-10, 50, height));
}

TEST_F(Ground, KinematicBodiesAreLeftWhereTheyAreMoved) {
    GameObject::Create("ground")->AddComponent<TerrainCollider>();
    // Starts 3 below the ground at 0, where a dynamic body would be pushed up.
    GameObject* train = Train("train", {0, -3, 0});
    h.Step(5);
    EXPECT_NEAR(train->transform->position().y, -3.0f, 1e-5f);
}

}  // namespace
