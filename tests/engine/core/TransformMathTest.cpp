// Axis convention, Euler order, quaternion interpolation, rounding and Transform placement.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Probe.h"

// Found by argument-dependent lookup from gtest's messages, so it lives beside Vector3.
std::ostream& operator<<(std::ostream& os, Vector3 v) { return os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

namespace {

using TransformMath = CoreTest;

// Compares each component with an absolute tolerance, and the suffix names the axis that failed.
// Callers add a SCOPED_TRACE where the same check runs for several cases.
void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol) << "x";
    EXPECT_NEAR(got.y, want.y, tol) << "y";
    EXPECT_NEAR(got.z, want.z, tol) << "z";
}

TEST(Math, RoundToIntGoesHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},  {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
                                           {-2.5f, -2}, {2.4999f, 2}, {2.51f, 3}, {-2.6f, -3}, {0.0f, 0}};
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. std::round would turn 2.5
    // into 3, because it takes halves away from zero.
    for (auto [v, want] : cases) EXPECT_EQ(Mathf::RoundToInt(v), want) << v;
}

// Y up, Z forward, X right; Euler angles apply Z, then X, then Y.
TEST(Math, EulerAxesAndOrder) {
    const struct {
        Vector3 euler, in, out;
    } cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},  // X before Y
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},    // Z before Y
        {{90, 0, 90}, Vector3::up(), Vector3::left()},       // Z before X
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.in);
        // Each combined row has a result that changes with the order. For (90, 90, 0), X first
        // turns forward to down and Y leaves it there; Y first would turn forward to right, which
        // X would not move.
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Math, EulerAnglesRoundTrip) {
    // The angles are already in the form eulerAngles returns, from 0 up to 360, so they can be
    // compared one by one. An input of -30 would come back as 330 and fail although the rotation
    // is the same.
    const Vector3 plain[] = {{0, 0, 0}, {10, 20, 30}, {330, 200, 45}, {45, 270, 350}, {80, 10, 170}, {0, 180, 0}};
    for (Vector3 e : plain) {
        SCOPED_TRACE(testing::Message() << e);
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 2e-3f);
    }
    // Straight up or down the angles are not unique; the rotation must still be the same.
    const Vector3 gimbal[] = {{90, 30, 0}, {270, 0, 45}, {90, 120, 60}};
    for (Vector3 e : gimbal) {
        SCOPED_TRACE(testing::Message() << e);
        Quaternion q = Quaternion::Euler(e);
        // Measures the angle between the two rotations instead of comparing components, since
        // different Euler triples can describe the same one here.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(q.eulerAngles())), 0.1f);
    }
}

TEST(Math, SlerpAndLerpFollowTheShorterArc) {
    const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    // Values outside 0 to 1 are clamped to the ends: t = 2 gives the full 90 degrees, not 180.
    for (float t : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(t);
        Quaternion want = Quaternion::Euler(0, 90 * Mathf::Clamp01(t), 0);
        EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, t), want), 0.01f);
        Quaternion negated{-b.x, -b.y, -b.z, -b.w};  // the same rotation
        // Negating all four components puts this end on the far side of the quaternion sphere.
        // Unless Slerp flips the sign back, it would take the long way round, through 270 degrees.
        EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, negated, t), want), 0.01f);
        Quaternion n = Quaternion::Lerp(a, b, t);
        // Lerp must return a unit quaternion, which a plain blend of components is not. Its angle
        // is not compared with want at each t, because a normalised blend turns at an uneven rate
        // and agrees with Slerp only at the ends and the middle.
        EXPECT_NEAR(Quaternion::Dot(n, n), 1.0f, 1e-5f);
    }
    EXPECT_LT(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
    // From 10 to 350 degrees the short way passes through 0, not 180.
    Quaternion mid = Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f);
    EXPECT_LT(Quaternion::Angle(mid, Quaternion::identity()), 0.01f);
    mid = Quaternion::Lerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f);
    EXPECT_LT(Quaternion::Angle(mid, Quaternion::identity()), 0.01f);
}

TEST_F(TransformMath, SetParentKeepsTheWorldPlacementUnlessAskedNotTo) {
    Transform* parent = GameObject::Create("parent")->transform;
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->localScale = {2, 2, 2};
    Transform* child = GameObject::Create("child")->transform;
    child->SetPosition({1, 2, 3});
    child->SetRotation(Quaternion::Euler(0, 45, 0));

    // Keeping the world placement means rewriting the local values: under a parent scaled by 2 the
    // local scale becomes 0.5, so that the world scale stays 1.
    child->SetParent(parent);
    ExpectNear(child->position(), {1, 2, 3});
    EXPECT_LT(Quaternion::Angle(child->rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
    ExpectNear(child->lossyScale(), {1, 1, 1});
    ExpectNear(child->localScale, {0.5f, 0.5f, 0.5f});
    ExpectNear(child->eulerAngles(), {0, 45, 0}, 1e-3f);

    parent->Translate({0, 0, 1}, Space::World);  // the child follows its parent
    ExpectNear(child->position(), {1, 2, 4});

    // Detaching keeps the world placement as well, and the local scale goes back to 1.
    child->SetParent(nullptr);
    ExpectNear(child->position(), {1, 2, 4});
    ExpectNear(child->localScale, {1, 1, 1});

    Vector3 local = child->localPosition;
    // With false the local values are kept and the child jumps. Local (1, 2, 4) is doubled to (2,
    // 4, 8), turned to (8, 4, -2) and moved by the parent's (10, 0, 1), which puts it at (18, 4,
    // -1).
    child->SetParent(parent, false);
    ExpectNear(child->localPosition, local);
    ExpectNear(child->position(), parent->TransformPoint(local));
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({3, -1, 2})), {3, -1, 2});

    // At this point child is already below parent, so accepting the call would leave both without
    // a root.
    parent->SetParent(child);  // would make a cycle: refused
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformMath, RotateInOwnOrWorldAxes) {
    const struct {
        Space space;
        Vector3 forward, up;
    } cases[] = {
        {Space::Self, Vector3::down(), Vector3::right()},
        {Space::World, Vector3::right(), Vector3::forward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space == Space::Self ? "self" : "world");
        Transform* t = GameObject::Create("t")->transform;
        t->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X
        // After the yaw the object's own right is world -Z. Turning about it tips the nose down
        // and brings up round to +X. Turning about world X instead leaves forward alone, since it
        // lies on that axis, and takes up to +Z.
        t->Rotate({90, 0, 0}, c.space);
        ExpectNear(t->forward(), c.forward);
        ExpectNear(t->up(), c.up);

        t->SetRotation(Quaternion::Euler(0, 90, 0));
        // The axis-and-angle overload must read the axis in the same space as the Euler overload
        // does.
        t->Rotate(Vector3::right(), 90, c.space);
        ExpectNear(t->forward(), c.forward);
    }
}

TEST_F(TransformMath, LookAtPointsForwardAtTheTarget) {
    const struct {
        Vector3 target, forward;
    } cases[] = {
        {{1, 1, 11}, {0, 0, 1}},
        {{11, 1, 1}, {1, 0, 0}},
        {{1, 11, 11}, {0, 0.70710678f, 0.70710678f}},
        {{1, 11, 1}, {0, 1, 0}},  // straight up: up and forward coincide
    };
    Transform* parent = GameObject::Create("parent")->transform;
    parent->SetRotation(Quaternion::Euler(0, 30, 0));
    // The same targets are tried on a root and under a parent turned by 30 degrees. LookAt works
    // in world space, so both must end with the same forward.
    for (Transform* t : {GameObject::Create("root")->transform, GameObject::Create("child", parent)->transform}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "target " << c.target << (t->parent() ? " parented" : ""));
            t->SetPosition({1, 1, 1});
            t->LookAt(c.target);
            ExpectNear(t->forward(), c.forward);
            // A target straight overhead makes up horizontal, so the upright check can't apply
            // there. At 45 degrees up.y is about 0.71, which still passes.
            if (c.forward.y < 0.9f) {
                EXPECT_GT(t->up().y, 0.5f);
            }
        }
    }
}

TEST_F(TransformMath, TranslateInOwnOrWorldAxes) {
    Transform* t = GameObject::Create("t")->transform;
    // This yaw sends local +Z to world +X and local +X to world -Z. That is why two units forward
    // land at (2, 0, 0), and why the local x of -50 in the last check becomes a world z of +50.
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    // With no space given the move is along the object's own axes, unlike the explicit world move
    // after it.
    t->Translate({0, 0, 2});
    ExpectNear(t->position(), {2, 0, 0});
    t->Translate({0, 0, 2}, Space::World);
    ExpectNear(t->position(), {2, 0, 2});
    // A push in a part's own axes, (-50, 150, 150): left, up and forward.
    ExpectNear(t->TransformDirection({-50, 150, 150}), {150, 150, 50});
}

}  // namespace
