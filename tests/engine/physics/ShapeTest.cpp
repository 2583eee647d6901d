// World-space shape tests: the two box-box paths agree, contacts point the right way, rays.
#include <random>

#include "engine/physics/ColliderShape.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

// Builds the world-space shape directly, with no GameObject or step: the rotation turns the three
// unit axes, and half holds half sizes along them.
ColliderShape Box(Vector3 c, Vector3 half, Quaternion r = Quaternion::identity()) {
    ColliderShape s;
    s.center = c;
    s.halfExtents = half;
    s.axis[0] = r * Vector3::right();
    s.axis[1] = r * Vector3::up();
    s.axis[2] = r * Vector3::forward();
    return s;
}

ColliderShape Ball(Vector3 c, float r) {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}

TEST(Shapes, TheTriggerAndContactBoxTestsAgreeOnRandomBoxes) {
    // The fixed seed repeats the same boxes on each run, so a reported case number can be
    // reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-3, 3), half(0.1f, 2), angle(0, 360);
    int overlaps = 0, checked = 0;
    for (int i = 0; i < 5000; ++i) {
        ColliderShape a = Box({pos(rng), pos(rng), pos(rng)}, {half(rng), half(rng), half(rng)},
                              Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
        ColliderShape b = Box({pos(rng), pos(rng), pos(rng)}, {half(rng), half(rng), half(rng)},
                              Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
        ColliderShape::Contact c;
        bool withContact = a.Overlaps(b, &c);
        if (withContact && c.depth < 1e-3f) continue;  // grazing: either answer is fair
        ++checked;
        overlaps += withContact;
        // Passing no contact pointer takes the trigger path, which must give the same yes or no as
        // the contact path.
        ASSERT_EQ(a.Overlaps(b), withContact) << "case " << i;
        if (withContact) {
            // Moving b out along the normal by the depth (plus a hair) separates them.
            ColliderShape moved = b;
            // This also checks the direction: a normal pointing from b to a would push the boxes
            // deeper together.
            moved.center += c.normal * (c.depth + 1e-3f);
            EXPECT_FALSE(a.Overlaps(moved)) << "case " << i;
        }
    }
    // These floors keep the test from passing on nothing: enough pairs must overlap, and fewer
    // than 500 of the 5000 may be skipped as grazing.
    EXPECT_GT(overlaps, 500);
    EXPECT_GT(checked, 4500);
}

TEST(Shapes, ContactsPointFromTheFirstShapeToTheSecond) {
    ColliderShape::Contact c;
    ASSERT_TRUE(Box({0, 0, 0}, {1, 1, 1}).Overlaps(Box({0, 1.5f, 0}, {1, 1, 1}), &c));
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(c.depth, 0.5f, 1e-5f);

    // The ball reaches x 1 and the box starts at x 0.5, hence a depth of 0.5.
    ASSERT_TRUE(Ball({0, 0, 0}, 1).Overlaps(Box({1.5f, 0, 0}, {1, 1, 1}), &c));
    EXPECT_NEAR(c.normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(c.depth, 0.5f, 1e-5f);

    // With the centre inside, the way out is through the nearest face: the top is 0.8 away, and
    // the radius 0.5 makes 1.3.
    ASSERT_TRUE(Box({0, 0, 0}, {1, 1, 1}).Overlaps(Ball({0, 0.2f, 0}, 0.5f), &c));  // centre inside
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(c.depth, 1.3f, 1e-5f);

    ASSERT_TRUE(Ball({0, 0, 0}, 1).Overlaps(Ball({0, 0, 1.5f}, 1), &c));
    EXPECT_NEAR(c.normal.z, 1.0f, 1e-5f);
    EXPECT_NEAR(c.depth, 0.5f, 1e-5f);
    EXPECT_FALSE(Ball({0, 0, 0}, 1).Overlaps(Ball({0, 0, 2.1f}, 1)));
    EXPECT_TRUE(Ball({0, 0, 0}, 1).Overlaps(Ball({0, 0, 2}, 1))) << "touching counts";
}

TEST(Shapes, RaysHitTheNearFaceOfTurnedBoxesAndSpheres) {
    float d;
    Vector3 n;
    // Turned by 45 degrees, the box shows the ray an edge at half its diagonal, sqrt(2), from the
    // centre, so the hit is at about 8.586.
    ColliderShape turned = Box({10, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0));
    ASSERT_TRUE(turned.Raycast({0, 0, 0}, {1, 0, 0}, 100, d, n));
    EXPECT_NEAR(d, 10.0f - std::sqrt(2.0f), 1e-4f);  // the corner comes first
    // A range of 8 ends before that edge, and the opposite direction leaves the box behind the
    // ray.
    EXPECT_FALSE(turned.Raycast({0, 0, 0}, {1, 0, 0}, 8, d, n));
    EXPECT_FALSE(turned.Raycast({0, 0, 0}, {-1, 0, 0}, 100, d, n));

    ASSERT_TRUE(Ball({0, 0, 5}, 1).Raycast({0, 0, 0}, {0, 0, 1}, 100, d, n));
    EXPECT_NEAR(d, 4.0f, 1e-5f);
    EXPECT_NEAR(n.z, -1.0f, 1e-5f);
    EXPECT_FALSE(Ball({0, 0, 0}, 1).Raycast({0, 0, 0}, {0, 0, 1}, 100, d, n)) << "starts inside";
}

}  // namespace
