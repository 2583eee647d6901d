#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"
#include "tests/engine/spline/SplineTestUtil.h"
#include "tests/support/Harness.h"

namespace {

// Every event a mover raises: which point (-1 for the end), on which track, at which fraction.
struct Recorder {
    struct Hit {
        int index;
        SplineTrack* track;
        float fraction;
        SplineDirection direction;
    };
    std::vector<Hit> hits;
    void Attach(SplineMover* m) {
        m->onControlPointReached.AddListener([this](SplineMoverEventArgs& e) {
            hits.push_back({e.controlPoint->index, e.track, e.fraction, e.direction});
        });
        m->onEndReached.AddListener([this](SplineMoverEventArgs& e) {
            hits.push_back({-1, e.track, e.fraction, e.direction});
        });
    }
    std::vector<int> Indices() const {
        std::vector<int> out;
        for (const Hit& hit : hits) out.push_back(hit.index);
        return out;
    }
    long Ends() const {
        return std::count_if(hits.begin(), hits.end(), [](const Hit& hit) { return hit.index == -1; });
    }
};

// Turns at every joined point, as a junction switch that is set.
void TurnAtJunctions(SplineMover* m, ConnectionHeading heading = ConnectionHeading::Automatic) {
    m->onControlPointReached.AddListener([heading](SplineMoverEventArgs& e) {
        if (SplineConnection* c = e.controlPoint->connection.get())
            e.ContinueFrom(c->FirstOther(e.controlPoint), heading);
    });
}

}  // namespace

TEST(SplineMover, SpeedIsTrackUnitsPerSecondOnACurve) {
    Harness h;  // 1/60 s frames
    SplineTrack* t = MakeTrack("curve", {{0, 0, 0}, {10, 0, 8}, {14, 1, 20}, {5, 0, 30}, {-8, 0, 28}});
    SplineMover* m = MakeMover(t, 10, 3);
    h.Step(1);
    float walked = 0;
    Vector3 prev = m->transform->position();
    float before = m->distance();
    for (int i = 0; i < 60; ++i) {
        h.Step(1);
        walked += Vector3::Distance(prev, m->transform->position());
        prev = m->transform->position();
    }
    EXPECT_NEAR(m->distance() - before, 10, 0.01f);
    EXPECT_NEAR(walked, 10, 0.01f);  // along the curve itself, not just in the table
}

TEST(SplineMover, StartingPositionIsKeptUntilPlay) {
    Harness h;
    SplineTrack* t = MakeTrack("line", Line(0, 100, 10));
    SplineMover* m = MakeMover(t, 0, 0);
    m->playAutomatically = false;
    m->startPosition = 40;
    h.Step(1);
    EXPECT_FALSE(m->isPlaying());
    EXPECT_FLOAT_EQ(m->distance(), 40);
    EXPECT_NEAR(m->transform->position().x, 40, 1e-4f);  // shown where it will start
    m->speed = 60;
    h.Step(5);
    EXPECT_FLOAT_EQ(m->distance(), 40);  // not playing: no travel
    m->Play();
    h.Step(1);
    EXPECT_NEAR(m->distance(), 41, 1e-4f);
    m->Pause();
    h.Step(3);
    EXPECT_NEAR(m->distance(), 41, 1e-4f);
    m->Play();  // resumes, does not rewind
    h.Step(1);
    EXPECT_NEAR(m->distance(), 42, 1e-4f);
    m->Stop();
    m->startIsFraction = true;
    m->startPosition = 0.25f;
    EXPECT_NEAR(m->distance(), 25, 1e-4f);
    m->Play();
    EXPECT_NEAR(m->fraction(), 0.25f, 1e-6f);
    m->SetFraction(0.5f);
    EXPECT_NEAR(m->distance(), 50, 1e-4f);
    m->SetDistance(70);
    EXPECT_NEAR(m->fraction(), 0.7f, 1e-6f);
}

TEST(SplineMover, PlaysFromStartWhenItsTrackArrivesLater) {
    Harness h;
    SplineTrack* t = MakeTrack("line", Line(0, 100, 10));
    SplineMover* m = MakeMover(nullptr, 60, 30);
    h.Step(2);  // playing, but nowhere to go
    m->track = t;
    h.Step(1);
    EXPECT_NEAR(m->distance(), 31, 1e-4f);
    // A new track keeps the distance, clamped to it.
    m->SetDistance(90);
    m->track = MakeTrack("short", Line(0, 50, 10));
    EXPECT_FLOAT_EQ(m->distance(), 50);
}

TEST(SplineMover, ReportsEveryPointPassedOnceInOrder) {
    struct Case {
        float speed, start;
        SplineDirection dir;
        int frames;
        std::vector<int> want;
    };
    std::vector<Case> cases = {
        {60, 0.5f, SplineDirection::Forward, 3, {1, 2, 3}},                         // a point a frame
        {300, 0.5f, SplineDirection::Forward, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},  // five a frame, then the end
        {300, 8.5f, SplineDirection::Backward, 4, {8, 7, 6, 5, 4, 3, 2, 1, 0, -1}},
        {-300, 8.5f, SplineDirection::Forward, 4, {8, 7, 6, 5, 4, 3, 2, 1, 0, -1}},  // negative speed runs back
        {60, 3.0f, SplineDirection::Forward, 3, {4, 5, 6}},                          // not the point it starts on
        {1e6f, 0.0f, SplineDirection::Forward, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
    };
    for (const Case& c : cases) {
        Harness h;
        SplineTrack* t = MakeTrack("line", Line(0, 9, 1));
        SplineMover* m = MakeMover(t, c.speed, c.start);
        m->direction = c.dir;
        Recorder r;
        r.Attach(m);
        h.Step(c.frames);
        EXPECT_EQ(r.Indices(), c.want) << c.speed << " from " << c.start;
        for (const auto& hit : r.hits) {
            EXPECT_EQ(hit.track, t);
            if (hit.index >= 0) {
                EXPECT_NEAR(hit.fraction, hit.index / 9.0f, 1e-5f);
            }
        }
    }
}

TEST(SplineMover, ClosedTrackWrapsThroughItsFirstPoint) {
    Harness h;
    SplineTrack* t = MakeTrack("loop", {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}}, true);
    const float len = t->length();
    SplineMover* m = MakeMover(t, len * 60 / 100, 1);  // a lap in 100 frames
    Recorder r;
    r.Attach(m);
    h.Step(110);
    EXPECT_EQ(r.Indices(), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_NEAR(m->distance(), 1 + 0.1f * len, 1e-2f);
    m->direction = SplineDirection::Backward;
    r.hits.clear();
    h.Step(40);
    EXPECT_EQ(r.Indices(), (std::vector<int>{0, 3}));
    EXPECT_NEAR(m->distance(), 1 + 0.1f * len - 0.4f * len + len, 1e-2f);
}

TEST(SplineMover, ContinuesFromAJoinedPointWithAutomaticHeading) {
    // Main line along +X, points every 10; the mover crosses x = 50 (point 5) with 0.5 to spare.
    struct Case {
        const char* name;
        std::vector<Vector3> branch;
        int joinedIndex;
        ConnectionHeading heading;
        SplineDirection want;
    };
    std::vector<Case> cases = {
        {"branch starts here",
         {{50, 0, 0}, {60, 0, 5}, {70, 0, 15}, {80, 0, 30}},
         0,
         ConnectionHeading::Automatic,
         SplineDirection::Forward},
        {"branch ends here",
         {{80, 0, 30}, {70, 0, 15}, {60, 0, 5}, {50, 0, 0}},
         3,
         ConnectionHeading::Automatic,
         SplineDirection::Backward},
        {"crossing, same way",
         {{0, 0, -5}, {25, 0, -2}, {50, 0, 0}, {75, 0, 2}, {100, 0, 5}},
         2,
         ConnectionHeading::Automatic,
         SplineDirection::Forward},
        {"crossing, other way",
         {{100, 0, 5}, {75, 0, 2}, {50, 0, 0}, {25, 0, -2}, {0, 0, -5}},
         2,
         ConnectionHeading::Automatic,
         SplineDirection::Backward},
        {"crossing, forced",
         {{100, 0, 5}, {75, 0, 2}, {50, 0, 0}, {25, 0, -2}, {0, 0, -5}},
         2,
         ConnectionHeading::Forward,
         SplineDirection::Forward},
    };
    for (const Case& c : cases) {
        Harness fresh;
        SplineTrack* main = MakeTrack("main", Line(0, 100, 10));
        SplineTrack* branch = MakeTrack("branch", c.branch);
        SplineConnection::Connect(main->GetControlPoint(5), branch->GetControlPoint(c.joinedIndex));
        SplineMover* m = MakeMover(main, 60, 45.5f);
        Recorder r;
        r.Attach(m);
        TurnAtJunctions(m, c.heading);
        fresh.Step(5);
        ASSERT_EQ(m->track.get(), branch) << c.name;
        EXPECT_EQ(m->direction, c.want) << c.name;
        float at = branch->ControlPointDistance(c.joinedIndex);
        EXPECT_NEAR(m->distance(), at + (c.want == SplineDirection::Forward ? 0.5f : -0.5f), 1e-3f) << c.name;
        // The point it lands on is not reported again; only the main line's point is.
        ASSERT_EQ(r.hits.size(), 1u) << c.name;
        EXPECT_EQ(r.hits[0].track, main);
        EXPECT_EQ(r.hits[0].index, 5);
        // It faces the way it travels.
        Vector3 step = branch->TangentAtDistance(m->distance()) * (c.want == SplineDirection::Forward ? 1.0f : -1.0f);
        EXPECT_GT(Vector3::Dot(m->transform->forward(), step), 0.999f) << c.name;
    }
}

TEST(SplineMover, ListenerThatAlsoPlacesTheMoverItselfGetsTheSameResult) {
    Harness h;
    SplineTrack* main = MakeTrack("main", Line(0, 1000, 10));
    SplineTrack* branch = MakeTrack("branch", {{500, 0, 0}, {600, 0, 50}, {700, 0, 150}});
    SplineConnection::Connect(main->GetControlPoint(50), branch->GetControlPoint(0));
    SplineMover* m = MakeMover(main, 60, 499.5f);
    // The way the game's junction handler does it: continue, then hand the result to the mover.
    m->onControlPointReached.AddListener([m](SplineMoverEventArgs& e) {
        if (!e.controlPoint->connection) return;
        e.ContinueFrom(e.controlPoint->connection->FirstOther(e.controlPoint));
        m->track = e.track;
        m->SetFraction(e.fraction);
    });
    Recorder r;
    r.Attach(m);
    h.Step(1);
    EXPECT_EQ(m->track.get(), branch);
    EXPECT_NEAR(m->distance(), 0.5f, 1e-4f);
    h.Step(60);
    EXPECT_NEAR(m->distance(), 60.5f, 1e-3f);
    EXPECT_EQ(r.Indices(), std::vector<int>{50});
}

TEST(SplineMover, EndOfTrackMovesOntoTheConnectedTrackOrStops) {
    Harness h;
    SplineTrack* a = MakeTrack("a", Line(0, 100, 10));
    SplineTrack* b = MakeTrack("b", Line(0, 100, 10));
    b->transform->localPosition = {100, 0, 0};
    SplineTrack* c = MakeTrack("c", Line(0, 50, 10));
    c->transform->localPosition = {250, 0, 0};
    c->transform->localRotation = Quaternion::Euler(0, 180, 0);  // c's end meets b's end head-on
    SplineConnection::Connect(a->GetControlPoint(10), b->GetControlPoint(0));
    SplineConnection::Connect(b->GetControlPoint(10), c->GetControlPoint(5));

    SplineMover* m = MakeMover(a, 60, 99.5f);
    Recorder r;
    r.Attach(m);
    h.Step(1);
    EXPECT_EQ(m->track.get(), b);
    EXPECT_NEAR(m->distance(), 0.5f, 1e-4f);
    EXPECT_NEAR(m->transform->position().x, 100.5f, 1e-3f);
    EXPECT_EQ(r.Indices(), (std::vector<int>{10, -1}));  // the last point, then the end

    // b's end meets c's end: on c it runs backward, still heading +X in the world.
    m->SetDistance(99.5f);
    h.Step(1);
    EXPECT_EQ(m->track.get(), c);
    EXPECT_EQ(m->direction, SplineDirection::Backward);
    EXPECT_NEAR(m->distance(), 49.5f, 1e-3f);
    EXPECT_NEAR(m->transform->position().x, 200.5f, 1e-3f);
    EXPECT_GT(m->transform->forward().x, 0.999f);

    // c's start is joined to nothing: the mover stays there, reporting the end once.
    r.hits.clear();
    h.Step(60 * 50);
    EXPECT_EQ(m->track.get(), c);
    EXPECT_FLOAT_EQ(m->distance(), 0);
    EXPECT_TRUE(m->isPlaying());
    EXPECT_EQ(r.Ends(), 1);

    // Turned round it leaves the end, and reports it again when it comes back.
    m->direction = SplineDirection::Forward;
    h.Step(60);
    m->direction = SplineDirection::Backward;
    h.Step(70);
    EXPECT_EQ(r.Ends(), 2);
}

TEST(SplineMover, EndHandlerCanBeAddedAsAListenerOrTurnedOff) {
    Harness h;
    SplineTrack* a = MakeTrack("a", Line(0, 100, 10));
    SplineTrack* b = MakeTrack("b", Line(100, 200, 10));
    SplineConnection::Connect(a->GetControlPoint(10), b->GetControlPoint(0));
    SplineMover* explicitly = MakeMover(a, 60, 99.5f);
    explicitly->onEndReached.AddListener(&SplineMover::FollowConnection);
    explicitly->onEndReached.AddListener(&SplineMover::FollowConnection);  // twice is harmless
    SplineMover* off = MakeMover(a, 60, 99.5f);
    off->followConnectionAtEnd = false;
    h.Step(1);
    EXPECT_EQ(explicitly->track.get(), b);
    EXPECT_NEAR(explicitly->distance(), 0.5f, 1e-4f);
    EXPECT_EQ(off->track.get(), a);
    EXPECT_FLOAT_EQ(off->distance(), 100);
}

TEST(SplineMover, WarpShiftsBySignedDistanceReportingPointsPassed) {
    Harness h;
    SplineTrack* t = MakeTrack("line", Line(0, 100, 10));
    SplineMover* m = MakeMover(t, 0, 20);
    Recorder r;
    r.Attach(m);
    h.Step(1);
    m->Warp(5);
    EXPECT_NEAR(m->distance(), 25, 1e-4f);
    EXPECT_TRUE(r.hits.empty());  // it stood on point 2, it did not pass it
    m->Warp(-12);
    EXPECT_NEAR(m->distance(), 13, 1e-4f);
    EXPECT_EQ(r.Indices(), std::vector<int>{2});
    EXPECT_EQ(r.hits[0].direction, SplineDirection::Backward);
    r.hits.clear();
    m->direction = SplineDirection::Backward;
    m->Warp(-3);  // along the track, whichever way the mover faces
    EXPECT_NEAR(m->distance(), 10, 1e-4f);
    EXPECT_EQ(r.Indices(), std::vector<int>{1});
    m->Warp(500);
    EXPECT_FLOAT_EQ(m->distance(), 100);
    EXPECT_EQ(r.Indices(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}));
    EXPECT_EQ(r.hits.back().direction, SplineDirection::Forward);
    EXPECT_EQ(m->direction, SplineDirection::Backward);
    h.Step(1);
    EXPECT_NEAR(m->transform->position().x, 100, 1e-3f);
}

TEST(SplineMover, WarpAcrossASetJunctionTakesTheBranch) {
    Harness h;
    SplineTrack* main = MakeTrack("main", Line(0, 100, 10));
    SplineTrack* branch = MakeTrack("branch", {{50, 0, 0}, {60, 0, 5}, {70, 0, 15}});
    SplineConnection::Connect(main->GetControlPoint(5), branch->GetControlPoint(0));
    SplineMover* m = MakeMover(main, 0, 49);
    TurnAtJunctions(m);
    h.Step(1);
    m->Warp(1.5f);
    EXPECT_EQ(m->track.get(), branch);
    EXPECT_NEAR(m->distance(), 0.5f, 1e-4f);
}

TEST(SplineMover, OrientationFollowsTheTangent) {
    Harness h;
    SplineTrack* t = MakeTrack("curve", {{0, 0, 0}, {10, 0, 8}, {14, 3, 20}, {5, 0, 30}, {-8, 0, 28}});
    t->transform->localRotation = Quaternion::Euler(0, 30, 0);
    t->transform->localPosition = {5, 1, 5};
    for (SplineDirection dir : {SplineDirection::Forward, SplineDirection::Backward}) {
        SplineMover* m = MakeMover(t, 7, 20);
        m->direction = dir;
        for (int i = 0; i < 40; ++i) {
            h.Step(1);
            float sign = dir == SplineDirection::Forward ? 1.0f : -1.0f;
            Vector3 want = t->TangentAtDistance(m->distance()) * sign;
            ASSERT_GT(Vector3::Dot(m->transform->forward(), want), 0.9999f) << i;
            ASSERT_LT(Vector3::Distance(m->transform->position(), t->PositionAtDistance(m->distance())), 1e-4f);
            // No roll: its right stays level.
            ASSERT_NEAR(m->transform->right().y, 0, 1e-4f);
        }
        Destroy(m->gameObject);
    }
}

TEST(SplineMover, GivesUpOnAFrameOfEndlessSwitching) {
    Harness h;
    SplineTrack* t = MakeTrack("line", Line(0, 20, 10));
    SplineMover* m = MakeMover(t, 60, 19.5f);
    // A faulty listener that keeps sending the mover back onto the end it stands on.
    m->onEndReached.AddListener(
        [t](SplineMoverEventArgs& e) { e.ContinueFrom(t->GetControlPoint(2), ConnectionHeading::Forward); });
    h.Step(3);
    EXPECT_FLOAT_EQ(m->distance(), 20);
    EXPECT_EQ(Log::Count("keeps switching tracks"), 1);
}

TEST(SplineMover, DestroyedTrackLeavesTheMoverInPlace) {
    Harness h;
    SplineTrack* t = MakeTrack("line", Line(0, 100, 10));
    SplineMover* m = MakeMover(t, 60, 10);
    Destroy(t->gameObject);
    h.Step(1);  // gone at the end of this frame
    Vector3 at = m->transform->position();
    h.Step(3);
    EXPECT_EQ(m->track.get(), nullptr);
    EXPECT_EQ(m->transform->position(), at);
}
