// Rigid bodies: gravity, the four force modes, forces in world and own axes, torque, drag,
// kinematic bodies and bad input.
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Bodies = PhysicsTest;

// Has no collider, so bodies made at the same spot do not meet, and gravity is off unless asked
// for, so only the pushes under test move it.
Rigidbody* Body(Vector3 pos = {}, bool gravity = false) {
    GameObject* go = GameObject::Create("body");
    go->transform->localPosition = pos;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = gravity;
    return rb;
}

// Each step adds gravity to the velocity first and then moves by the new velocity, so after n
// steps the fall is g * dt^2 * n(n + 1) / 2: here 9.81 * 0.0004 * 1275 = 5.003.
TEST_F(Bodies, GravityPullsDownAtNineEightyOne) {
    Rigidbody* rb = Body({0, 100, 0}, true);
    h.Step(50);  // one second
    EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3f);
    // Semi-implicit Euler: a little ahead of 0.5 g t^2 = 4.905.
    EXPECT_NEAR(rb->position().y, 100.0f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
    EXPECT_EQ(rb->position().x, 0.0f);

    Physics::gravity = {0, 0, 0};
    Vector3 v = rb->velocity;
    h.Step(10);
    EXPECT_EQ(rb->velocity, v);
}

// Force and Impulse divide by the mass, Force and Acceleration scale by the step time: 10 / 2 *
// 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5, and VelocityChange adds the 10 as it is.
TEST_F(Bodies, ForceModesOverOneStep) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;  // mass 2, push 10, one 0.02 s step
    } cases[] = {{ForceMode::Force, 0.1f},
                 {ForceMode::Acceleration, 0.2f},
                 {ForceMode::Impulse, 5.0f},
                 {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        Rigidbody* rb = Body();
        rb->mass = 2.0f;
        rb->AddForce(10, 0, 0, c.mode);
        EXPECT_EQ(rb->velocity.x, 0.0f) << "applied at the step, not at the call";
        h.Step();
        EXPECT_NEAR(rb->velocity.x, c.expectedVelocity, 1e-5f) << static_cast<int>(c.mode);
        // The move already uses the velocity gained in this step: for Force, 0.1 * 0.02 = 0.002.
        EXPECT_NEAR(rb->position().x, c.expectedVelocity * 0.02f, 1e-6f);
        h.Step();
        EXPECT_NEAR(rb->velocity.x, c.expectedVelocity, 1e-5f) << "forces last one step";
        Destroy(rb->gameObject);
        h.Step();
    }
}

// Both bodies get the same turn and the same push; only the frame of the push differs. A quarter
// turn about Y carries the body's own forward axis onto world +x.
TEST_F(Bodies, RelativeForceUsesTheBodysOwnAxes) {
    Rigidbody* turned = Body();
    turned->transform->localRotation = Quaternion::Euler(0, 90, 0);
    Rigidbody* straight = Body();
    straight->transform->localRotation = Quaternion::Euler(0, 90, 0);
    turned->AddRelativeForce(0, 0, 50, ForceMode::Impulse);
    straight->AddForce(0, 0, 50, ForceMode::Impulse);
    h.Step(10);
    EXPECT_GT(turned->position().x, 1.0f);
    EXPECT_NEAR(turned->position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(straight->position().x, 0.0f, 1e-4f);
    EXPECT_GT(straight->position().z, 1.0f);

    // The crash push (-50, 150, 150) in a part's own axes is left, up and forward.
    Rigidbody* part = Body();
    // This part is not turned, so its own axes match the world's and the signs can be read
    // straight from the velocity.
    part->AddRelativeForce(Vector3{-50, 150, 150}, ForceMode::Impulse);
    h.Step();
    EXPECT_LT(part->velocity.x, 0.0f);
    EXPECT_GT(part->velocity.y, 0.0f);
    EXPECT_GT(part->velocity.z, 0.0f);
}

TEST_F(Bodies, TorqueTurnsTheBodyAboutTheAxis) {
    Rigidbody* rb = Body();
    // Any angular drag would eat into the 1 rad/s and fail the tight check below.
    rb->angularDrag = 0.0f;
    rb->AddTorque(Vector3{0, 1, 0}, ForceMode::VelocityChange);  // 1 rad/s about Y
    h.Step(50);
    EXPECT_NEAR(rb->angularVelocity.y, 1.0f, 1e-5f);
    // 50 steps of 0.02 s at 1 rad/s turn the body by one radian, about 57.3 degrees.
    EXPECT_NEAR(rb->transform->eulerAngles().y, Mathf::Rad2Deg, 0.05f);
    EXPECT_NEAR(rb->transform->eulerAngles().x, 0.0f, 1e-3f);

    // The push would bring the spin to 101 rad/s; the step holds it at maxAngularVelocity.
    rb->AddTorque(Vector3{0, 100, 0}, ForceMode::VelocityChange);
    h.Step();
    EXPECT_NEAR(rb->angularVelocity.magnitude(), rb->maxAngularVelocity, 1e-4f);

    Rigidbody* frozen = Body();
    frozen->freezeRotation = true;
    frozen->AddRelativeTorque(Vector3{1, 0, 0}, ForceMode::VelocityChange);
    h.Step();
    EXPECT_EQ(frozen->transform->localRotation, Quaternion::identity());
}

TEST_F(Bodies, DragSlowsABodyDown) {
    Rigidbody* rb = Body();
    rb->drag = 1.0f;
    rb->velocity = {10, 0, 0};
    h.Step(50);
    // Each step scales the speed by 0.98, giving about 3.64; the bounds would also admit the
    // continuous decay 10 / e = 3.68.
    EXPECT_LT(rb->velocity.x, 4.0f);
    EXPECT_GT(rb->velocity.x, 3.0f);  // (1 - 0.02)^50 = 0.364
}

TEST_F(Bodies, KinematicBodiesIgnoreGravityAndForcesAndFollowTheirTransform) {
    Rigidbody* rb = Body({0, 5, 0}, true);
    rb->isKinematic = true;
    rb->AddForce(100, 0, 0, ForceMode::Impulse);
    h.Step(10);
    EXPECT_EQ(rb->position(), (Vector3{0, 5, 0}));
    // MovePosition is carried out by the next step, and a kinematic body lands exactly on the
    // target.
    rb->MovePosition({3, 5, 0});
    h.Step();
    EXPECT_EQ(rb->position(), (Vector3{3, 5, 0}));
    // 3 units in one 0.02 s step is 150 units per second. The body does not turn, so every point
    // of it has that velocity.
    EXPECT_NEAR(rb->GetPointVelocity({}).x, 3.0f / 0.02f, 1e-2f);  // measured from its motion
}

TEST_F(Bodies, NonFiniteForcesAreRefusedWithALogLine) {
    Rigidbody* rb = Body();
    rb->AddForce(Vector3{std::nanf(""), 0, 0});
    rb->AddTorque(Vector3{0, INFINITY, 0});
    h.Step(3);
    EXPECT_EQ(rb->position(), Vector3::zero());
    // The log line carries the object's name, so this text depends on the name Body() gives it.
    EXPECT_TRUE(Log::Contains("Rigidbody force on body ignored"));
    EXPECT_TRUE(Log::Contains("Rigidbody torque on body ignored"));
}

TEST_F(Bodies, ADisabledBodyStandsStillAndItsCollidersRest) {
    Rigidbody* rb = Body({0, 0, 0}, true);
    rb->gameObject->AddComponent<BoxCollider>();
    h.Step();
    EXPECT_EQ(PhysicsWorld::Instance().moverCount(), 1u);
    rb->SetEnabled(false);
    // Taken after the first step, in which gravity has already moved the body; from here on it
    // must not change at all.
    Vector3 p = rb->position();
    h.Step(5);
    EXPECT_EQ(rb->position(), p);
    EXPECT_EQ(rb->gameObject->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // A collider counts as a mover until it has kept still for quietStepsToRest steps, so the loss
    // of its body alone does not make it resting.
    h.Step(PhysicsWorld::Instance().quietStepsToRest + 1);
    EXPECT_EQ(PhysicsWorld::Instance().moverCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Instance().restingCount(), 1u);
}

}  // namespace
