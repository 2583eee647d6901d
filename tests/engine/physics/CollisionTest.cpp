// Solid contacts: collision callbacks, push-out, and which pairs collide at all.
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Collisions = PhysicsTest;

// Makes a dynamic box that falls under gravity and records its callbacks through Touch. Its
// position is the box's centre, so a unit crate at rest on y 0 sits at 0.5.
GameObject* Crate(const std::string& name, Vector3 pos, Vector3 size = {1, 1, 1}) {
    GameObject* go = GameObject::Create(name);
    go->transform->localPosition = pos;
    go->AddComponent<Rigidbody>();
    go->AddComponent<BoxCollider>()->size = size;
    go->AddComponent<Touch>();
    return go;
}

TEST_F(Collisions, FallingBodyHitsTheGroundOnceAndComesToRestOnIt) {
    GameObject* ground = Zone("ground", {0, -0.5f, 0}, {20, 1, 20}, false);  // top at y 0
    GameObject* crate = Crate("crate", {0, 3, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    float speedBefore = 0.0f;
    crate->GetComponent<Touch>()->onCollision = [&](Touch&, const Collision&) { speedBefore = rb->velocity.y; };
    h.Step(150);
    // The exact list also shows that lying on the ground for the remaining steps does not repeat
    // the callback.
    EXPECT_EQ(Take(), (Seq{"crate.Collision(ground)", "ground.Collision(crate)"}));

    const Collision& c = crate->GetComponent<Touch>()->collisions.at(0);
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
    // The ground has a collider but no body, so the other side is known by its collider and object
    // alone.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.gameObject, ground);
    ASSERT_EQ(c.contactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.3f);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-4f);  // the crate is pushed up
    // The value is the other side's velocity minus the receiver's: 0 - (-7) = 7 for the falling
    // crate, and -7 - 0 = -7 for the ground below.
    EXPECT_GT(c.relativeVelocity.y, 7.0f);               // fell about 2.5 m
    EXPECT_NEAR(speedBefore, 0.0f, 1e-4f);               // the callback comes after the contact is resolved

    const Collision& g = ground->GetComponent<Touch>()->collisions.at(0);
    EXPECT_EQ(g.rigidbody, rb);
    EXPECT_NEAR(g.GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_LT(g.relativeVelocity.y, -7.0f);

    EXPECT_NEAR(crate->transform->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity.y, 0.0f, 0.25f);
    // Exactly 0: a push-out straight up must not shift the crate sideways.
    EXPECT_EQ(crate->transform->position().x, 0.0f);
}

TEST_F(Collisions, SphereLandsOnARotatedRampAndFrictionHoldsIt) {
    GameObject* ramp = Zone("ramp", {0, 0, 0}, {10, 1, 10}, false);
    ramp->transform->localRotation = Quaternion::Euler(0, 0, 20);
    GameObject* ball = GameObject::Create("ball");
    ball->transform->localPosition = {0, 3, 0};
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Touch>();
    h.Step(60);
    EXPECT_EQ(Count(Take(), "ball.Collision(ramp)"), 1u);
    // Resting on the tilted face (20 degrees is within the friction cone), pushed out along its normal.
    Vector3 n = ramp->transform->up();
    // Measured along the ramp's normal: half the ramp's thickness, 0.5, plus the ball's radius,
    // 0.5, gives 1.0.
    EXPECT_NEAR(Vector3::Dot(ball->transform->position() - ramp->transform->position(), n), 1.0f, 0.02f);
    // Turning by +20 degrees about z leans the ramp's normal towards -x, so being pushed out along
    // it moves the ball that way.
    EXPECT_LT(ball->transform->position().x, -0.01f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity.magnitude(), 0.0f, 0.25f);
}

TEST_F(Collisions, DynamicBodyIsPushedAsideByAKinematicTrain) {
    GameObject* crate = Crate("crate", {2, 0, 0});
    // Without gravity the train's push is the one thing that can move the crate.
    crate->GetComponent<Rigidbody>()->useGravity = false;
    GameObject* train = Train("train", {0, 0, 0}, {2, 1, 1});
    for (int k = 1; k <= 10; ++k) {
        train->transform->localPosition = {0.1f * k, 0, 0};
        h.Step();
    }
    Seq s = Take();
    EXPECT_EQ(Count(s, "crate.Collision(train)"), 1u);
    EXPECT_EQ(Count(s, "train.Collision(crate)"), 1u);
    EXPECT_GT(crate->transform->position().x, 2.0f);
    // The half widths are 1 and 0.5, so touching centres are 1.5 apart. The train ends at x 1,
    // which puts the crate at about 2.5 or beyond.
    EXPECT_GE(crate->transform->position().x - train->transform->position().x, 1.5f - 0.02f);
}

// Two kinematic trains overlap each other and a solid wall. With no dynamic body among them there
// is neither a callback nor a push-out, so the first train keeps its exact position.
TEST_F(Collisions, NoCollisionWithoutADynamicBody) {
    Zone("wall", {0, 0, 0}, {2, 2, 2}, false);
    GameObject* a = Train("a", {0.5f, 0, 0});
    Train("b", {-0.5f, 0, 0});
    h.Step(3);
    EXPECT_EQ(Take(), Seq{});
    EXPECT_EQ(a->transform->position(), (Vector3{0.5f, 0, 0}));
}

TEST_F(Collisions, ABodyFallsThroughATriggerAndHearsOnlyTheTrigger) {
    Zone("mist", {0, 0, 0}, {4, 1, 4});
    GameObject* crate = Crate("crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    h.Step(60);
    Seq s = Take();
    EXPECT_EQ(Count(s, "crate.Enter(mist)"), 1u);
    // One Enter and one Exit show a full pass through the trigger; the Stay events in between are
    // not checked.
    EXPECT_EQ(Count(s, "crate.Exit(mist)"), 1u);
    EXPECT_EQ(Count(s, "crate.Collision(mist)"), 0u);
    EXPECT_LT(crate->transform->position().y, -3.0f);
}

TEST_F(Collisions, PartsOfATrainFallingApartLandOnTheGround) {
    // More parts than the pairwise limit: they go through the movers' own grid.
    Zone("ground", {0, -0.5f, 0}, {200, 1, 200}, false);
    std::vector<GameObject*> parts;
    for (int i = 0; i < 60; ++i) {
        // Ten columns and six rows, 1.5 apart, at heights 1 to 3, so the unit crates start clear
        // of each other. Part 47 starts at x 10.5, y 3, z 6.
        GameObject* p = Crate(Named("part", i), {1.5f * (i % 10), 1.0f + (i % 3), 1.5f * (i / 10)});
        // The impulse is (-0.5, 1.5, 1.5): the parts are thrown up and sideways before they fall.
        p->GetComponent<Rigidbody>()->AddRelativeForce(Vector3{-50, 150, 150} * 0.01f, ForceMode::Impulse);
        parts.push_back(p);
    }
    h.Step(300);
    Seq s = Take();
    for (GameObject* p : parts) {
        EXPECT_EQ(Count(s, p->name + ".Collision(ground)"), 1u) << p->name;
        // A part resting on the ground has its centre near 0.5. Below 0.2 it would have sunk in or
        // fallen through, and above 12 it would have been flung away by the contacts.
        EXPECT_GT(p->transform->position().y, 0.2f) << p->name;
        EXPECT_LT(p->transform->position().y, 12.0f) << p->name;
    }
}

}  // namespace
