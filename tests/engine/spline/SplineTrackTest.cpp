/*
 * Checks spline tracks from the geometry up: curves pass through their points, distance is arc
 * length, distances and fractions convert both ways, and repeated points stay finite. Later tests
 * cover the objects around the curve: when a track builds or rebuilds, how its child control
 * points are made, reused or let go, and how connections join points of several tracks. Each test
 * creates a Harness before its game objects. Scene loading is imitated by filling components on an
 * inactive object and then activating it, so that Awake sees the finished data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineTrack.h"
#include "tests/engine/spline/SplineTestUtil.h"
#include "tests/support/Harness.h"

namespace {

// Uneven spacing, climbs and tight bends; closed, it also makes a smooth loop.
std::vector<Vector3> Curvy() {
    return {{0, 0, 0}, {30, 2, -5}, {45, 4, 8}, {47, 3, 11}, {60, 0, 10}, {55, 4, 40}, {20, 0, 50}, {-10, -2, 25}};
}

std::vector<Vector3> Ring(float radius, int count) {
    std::vector<Vector3> out;
    for (int i = 0; i < count; ++i) {
        // The last point stops one step short of the first, because the closed flag supplies the
        // joining segment; a repeated point would add one of zero length.
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        out.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
    }
    return out;
}

}  // namespace

TEST(SplineTrack, PassesThroughEveryPointInWorldSpace) {
    Harness h;
    for (bool closed : {false, true}) {
        SplineTrack* t = MakeTrack("track", Curvy(), closed);
        // The transform changes after the points were set, so queries have to follow it without a
        // rebuild. Point 1, (30, 2, -5), turns to (-5, 2, -30) and lands at (95, 2, -80).
        t->transform->localPosition = {100, 0, -50};
        t->transform->localRotation = Quaternion::Euler(0, 90, 0);
        ASSERT_TRUE(t->IsInitialized());
        ASSERT_EQ(t->controlPointCount(), 8);
        for (int i = 0; i < 8; ++i) {
            Vector3 want = t->transform->TransformPoint(t->points[i]);
            Vector3 got = t->PositionAtDistance(t->ControlPointDistance(i));
            EXPECT_LT(Vector3::Distance(want, got), 1e-3f) << "point " << i << " closed " << closed;
            // The child object sits on its point too.
            EXPECT_LT(Vector3::Distance(t->GetControlPoint(i)->transform->position(), want), 1e-3f);
        }
    }
}

// Equal steps of distance must be equal steps along the curve: that is what makes a mover's speed
// track units per second, on curves as on straights.
TEST(SplineTrack, DistanceIsArcLength) {
    Harness h;
    for (bool closed : {false, true}) {
        SplineTrack* t = MakeTrack("track", Curvy(), closed);
        const float step = 0.1f;
        const float len = t->length();
        float walked = 0, worst = 0;
        Vector3 prev = t->PositionAtDistance(0);
        int steps = static_cast<int>(len / step);
        for (int i = 1; i <= steps; ++i) {
            Vector3 p = t->PositionAtDistance(i * step);
            // A chord is slightly shorter than its arc, but at this step the gap is tiny: about
            // 0.00004 on a bend of radius 1, inside the 1e-4 allowed below.
            float chord = Vector3::Distance(prev, p);
            worst = std::max(worst, std::fabs(chord - step));
            walked += chord;
            prev = p;
        }
        // The step count was rounded down, so up to one step of track is left over and must be
        // added before comparing with the length.
        walked += Vector3::Distance(prev, t->PositionAtDistance(len));
        EXPECT_LT(worst, 1e-4f) << "closed " << closed;
        EXPECT_NEAR(walked, len, 1e-3f) << "closed " << closed;
    }
    // A ring through 32 points is close to its circle.
    SplineTrack* ring = MakeTrack("ring", Ring(50, 32), true);
    // The circle measures about 314.16. Straight lines between the 32 points would give about
    // 313.65, so this tolerance also proves that the segments bulge outwards.
    EXPECT_NEAR(ring->length(), 2 * Mathf::PI * 50, 0.05f);
}

TEST(SplineTrack, DistanceFractionRoundTripClampsAndWraps) {
    Harness h;
    SplineTrack* open = MakeTrack("open", Curvy());
    SplineTrack* loop = MakeTrack("loop", Curvy(), true);
    for (SplineTrack* t : {open, loop}) {
        float len = t->length();
        for (int i = 0; i <= 100; ++i) {
            float d = len * static_cast<float>(i) / 100.0f;
            // On a loop the full length is the same place as 0, so the round trip need not give
            // the length back.
            if (t->closed && i == 100) break;
            float f = t->DistanceToFraction(d);
            EXPECT_NEAR(t->FractionToDistance(f), d, 1e-3f);
            EXPECT_NEAR(f * len, d, 1e-3f);
        }
    }
    float len = open->length();
    EXPECT_FLOAT_EQ(open->NormalizeDistance(-5), 0);
    EXPECT_FLOAT_EQ(open->NormalizeDistance(len + 5), len);
    EXPECT_FLOAT_EQ(open->DistanceToFraction(len + 5), 1);
    len = loop->length();
    EXPECT_NEAR(loop->NormalizeDistance(len + 5), 5, 1e-3f);
    EXPECT_NEAR(loop->NormalizeDistance(-5), len - 5, 1e-3f);
    // One and a quarter laps wrap to a quarter of a lap.
    EXPECT_NEAR(loop->FractionToDistance(1.25f), len * 0.25f, 1e-3f);
}

TEST(SplineTrack, InitialisedOnceItHasTwoPointsAndRebuildsOnChange) {
    Harness h;
    GameObject* go = GameObject::Create("track");
    auto* t = go->AddComponent<SplineTrack>();
    EXPECT_FALSE(t->IsInitialized());
    EXPECT_EQ(Log::Count("needs at least 2 points, has 0"), 1);
    t->points = {{0, 0, 0}};
    EXPECT_FALSE(t->IsInitialized());
    EXPECT_FALSE(t->IsInitialized());
    EXPECT_EQ(Log::Count("needs at least 2 points, has 1"), 1);  // once, not every frame of waiting
    t->points.push_back({10, 0, 0});
    EXPECT_TRUE(t->IsInitialized());  // a change of count is noticed
    EXPECT_NEAR(t->length(), 10, 1e-4f);
    uint32_t v = t->version();
    // The number of points stays at two, so the check on the count cannot see this edit.
    t->points[1] = {20, 0, 0};  // in place: needs Rebuild
    t->Rebuild();
    EXPECT_NEAR(t->length(), 20, 1e-4f);
    EXPECT_NE(t->version(), v);
    // No Rebuild follows: the next length query has to notice the flag by itself.
    t->closed = true;
    EXPECT_NEAR(t->length(), 40, 1e-3f);  // there and back
}

TEST(SplineTrack, BuildsInAwakeWhenSceneSetThePoints) {
    Harness h;
    GameObject* go = GameObject::Create("track");
    // Being inactive holds Awake back until the points are in place.
    go->SetActive(false);
    auto* t = go->AddComponent<SplineTrack>();
    t->points = Line(0, 30, 10);
    uint32_t before = t->version();
    go->SetActive(true);  // Awake
    // Compared before IsInitialized is called, since that query can also trigger a build and would
    // hide an Awake that did nothing.
    EXPECT_NE(t->version(), before);
    EXPECT_TRUE(t->IsInitialized());
}

TEST(SplineTrack, TangentAndOrientationFollowTheCurve) {
    Harness h;
    SplineTrack* t = MakeTrack("line", Line(0, 50, 10));
    t->transform->localRotation = Quaternion::Euler(0, 90, 0);  // local +X is world -Z
    Vector3 tan = t->TangentAtDistance(25);
    EXPECT_NEAR(tan.z, -1, 1e-4f);
    Quaternion q = t->OrientationAtDistance(25);
    EXPECT_NEAR((q * Vector3::forward()).z, -1, 1e-4f);
    EXPECT_NEAR((q * Vector3::up()).y, 1, 1e-4f);
    // On a curve the tangent is the direction of the next small step.
    SplineTrack* c = MakeTrack("curve", Curvy());
    for (float d : {3.0f, 27.0f, 51.0f, 88.0f}) {
        // A central difference over 0.02 units estimates the direction without using the tangent
        // code. A dot product above 0.9999 means the two agree to within about 0.8 degrees.
        Vector3 step = (c->PositionAtDistance(d + 0.01f) - c->PositionAtDistance(d - 0.01f)).normalized();
        EXPECT_GT(Vector3::Dot(step, c->TangentAtDistance(d)), 0.9999f) << d;
    }
}

TEST(SplineTrack, RepeatedPointsGiveFiniteValues) {
    Harness h;
    // Points 1 and 2 coincide, so the segment between them has zero length and dividing by that
    // length would give NaN.
    SplineTrack* t = MakeTrack("dup", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 5}});
    ASSERT_TRUE(t->IsInitialized());
    EXPECT_NEAR(t->ControlPointDistance(1), t->ControlPointDistance(2), 1e-3f);
    for (float d = 0; d <= t->length(); d += 0.5f) {
        Vector3 p = t->PositionAtDistance(d), tan = t->TangentAtDistance(d);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z) && std::isfinite(tan.x)) << d;
        // Unit length also rules out a zero vector as the answer where the curve has no direction
        // of its own.
        EXPECT_NEAR(tan.magnitude(), 1, 1e-4f);
    }
    // Here the whole track has zero length. It still counts as initialised, because the condition
    // is the number of points, and a fraction of it must not divide by that length.
    SplineTrack* same = MakeTrack("same", {{3, 0, 3}, {3, 0, 3}});
    EXPECT_TRUE(same->IsInitialized());
    EXPECT_NEAR(same->length(), 0, 1e-4f);
    EXPECT_TRUE(std::isfinite(same->PositionAtFraction(0.5f).x));
}

TEST(SplineControlPoint, ChildrenCarryIndexMetadataAndConnection) {
    Harness h;
    // As a scene gives it: a track with one declared point (index 2) carrying its own metadata.
    GameObject* go = GameObject::Create("main");
    go->SetActive(false);
    auto* t = go->AddComponent<SplineTrack>();
    t->points = Line(0, 40, 10);
    GameObject* junction = GameObject::Create("Junction", go->transform);
    auto* declared = junction->AddComponent<SplineControlPoint>();
    // The index ties this child to the third point; the track has to adopt it there instead of
    // making its own.
    declared->index = 2;
    go->SetActive(true);

    ASSERT_TRUE(t->IsInitialized());
    ASSERT_EQ(t->controlPointCount(), 5);
    EXPECT_EQ(t->GetControlPoint(2), declared);
    EXPECT_EQ(go->transform->childCount(), 5);  // four made, the declared one kept
    for (int i = 0; i < 5; ++i) {
        SplineControlPoint* cp = t->GetControlPoint(i);
        EXPECT_EQ(cp->index, i);
        EXPECT_EQ(cp->track(), t);
        EXPECT_NEAR(cp->distance(), 10.0f * i, 1e-4f);
    }
    // The test never placed this child, so the position must have come from the track's point 2.
    EXPECT_EQ(declared->transform->localPosition, Vector3(20, 0, 0));
    EXPECT_NEAR(declared->fraction(), 0.5f, 1e-5f);

    // Fewer points: the spare children leave the track.
    t->SetPoints(Line(0, 20, 10));
    // Indices 0 to 2 survive, which includes the declared child. The children for 3 and 4 stay in
    // the hierarchy but lose their index and track.
    EXPECT_EQ(t->controlPointCount(), 3);
    EXPECT_EQ(t->GetControlPoint(2), declared);
    EXPECT_EQ(t->transform->Find("CP4")->gameObject->GetComponent<SplineControlPoint>()->index, -1);
    EXPECT_EQ(t->transform->Find("CP4")->gameObject->GetComponent<SplineControlPoint>()->track(), nullptr);
}

TEST(SplineControlPoint, PointsCanComeFromChildren) {
    Harness h;
    GameObject* go = GameObject::Create("track");
    go->SetActive(false);
    auto* t = go->AddComponent<SplineTrack>();
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(5, 0, 20)}) {
        GameObject* c = GameObject::Create("p", go->transform);
        c->transform->localPosition = p;
        // The track's own point list stays empty, so Awake fills it from the children's local
        // positions, in child order.
        c->AddComponent<SplineControlPoint>();
    }
    go->SetActive(true);
    ASSERT_TRUE(t->IsInitialized());
    ASSERT_EQ(t->points.size(), 3u);
    EXPECT_EQ(t->points[2], Vector3(5, 0, 20));
    EXPECT_EQ(t->GetControlPoint(1)->transform->localPosition, Vector3(0, 0, 10));
}

TEST(SplineConnection, JoinsBothWaysAndListsTheOthers) {
    Harness h;
    SplineTrack* a = MakeTrack("a", Line(0, 30, 10));
    SplineTrack* b = MakeTrack("b", Line(0, 30, 10));
    SplineTrack* c = MakeTrack("c", Line(0, 30, 10));
    SplineConnection* j = SplineConnection::Connect(a->GetControlPoint(1), b->GetControlPoint(0));
    // The point that is already connected comes second here, so Connect must look at both
    // arguments and extend the existing connection instead of making another.
    EXPECT_EQ(SplineConnection::Connect(c->GetControlPoint(0), a->GetControlPoint(1)), j);
    EXPECT_EQ(j->controlPoints.size(), 3u);
    for (SplineControlPoint* cp : {a->GetControlPoint(1), b->GetControlPoint(0), c->GetControlPoint(0)})
        EXPECT_EQ(cp->connection.get(), j);
    // The first entry in the list that is not the point asked about, so a's point gets b's and b's
    // gets a's.
    EXPECT_EQ(j->FirstOther(a->GetControlPoint(1)), b->GetControlPoint(0));
    EXPECT_EQ(j->FirstOther(b->GetControlPoint(0)), a->GetControlPoint(1));
    EXPECT_EQ(j->OtherControlPoints(a->GetControlPoint(1)).size(), 2u);
    // Removal has to clear the point's own reference as well as the list entry, or the two sides
    // would disagree.
    j->Remove(c->GetControlPoint(0));
    EXPECT_EQ(c->GetControlPoint(0)->connection.get(), nullptr);

    // A scene lists the points on the connection only: Awake tells the points.
    GameObject* host = GameObject::Create("junction");
    host->SetActive(false);
    auto* k = host->AddComponent<SplineConnection>();
    k->controlPoints = {a->GetControlPoint(3), c->GetControlPoint(3)};
    host->SetActive(true);
    EXPECT_EQ(a->GetControlPoint(3)->connection.get(), k);
    EXPECT_EQ(c->GetControlPoint(3)->connection.get(), k);
}
