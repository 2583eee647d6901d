// What the broadphase keeps resting and how it notices zones that code moves anyway.
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Broadphase = PhysicsTest;

// Checks that the cost follows what moves: 1000 zones stay in the resting set while the train
// alone counts as a mover, even as it passes through them.
TEST_F(Broadphase, ZonesRestAndOnlyTheTrainMoves) {
    for (int i = 0; i < 1000; ++i) Zone(Named("zone", i), {20.0f * i, 0, 0});
    GameObject* train = Train("train", {0, 0, 0});
    h.Step();
    PhysicsWorld& w = PhysicsWorld::Instance();
    EXPECT_EQ(w.colliderCount(), 1001u);
    EXPECT_EQ(w.restingCount(), 1000u);
    EXPECT_EQ(w.moverCount(), 1u);
    // The train starts on zone0, so that first contact is thrown away before counting begins.
    Take();
    int enters = 0;
    for (int k = 1; k <= 1000; ++k) {
        train->transform->localPosition = {1.0f * k, 0, 0};
        h.Step();
        // Tests for a prefix, so the zones' own Enter events for the same contacts are not
        // counted.
        for (const std::string& s : Take()) enters += s.rfind("train.Enter", 0) == 0;
    }
    EXPECT_EQ(enters, 50);  // zones at 20, 40, ... 1000
    EXPECT_EQ(w.moverCount(), 1u);
}

TEST_F(Broadphase, AZoneMovedOntoTheTrainIsNoticedAndMovedAwayGivesExit) {
    std::vector<GameObject*> zones;
    // The shift by 10 leaves the train between zones, so the first step reports nothing.
    for (int i = 0; i < 1000; ++i) zones.push_back(Zone(Named("zone", i), {20.0f * i + 10, 0, 0}));
    Train("train", {0, 0, 0});
    h.Step();
    EXPECT_EQ(Take(), Seq{});

    // Moved from far away, by its own transform: the round robin finds it within one lap.
    zones[700]->transform->localPosition = {0, 0, 0};
    // Enough steps to check all 1001 colliders once. At 64 checks a step, for example, 1001 / 64 +
    // 1 = 16 steps make 1024 checks.
    h.Step(1001 / PhysicsWorld::Instance().restingChecksPerStep + 1);
    Seq s = Take();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], "train.Enter(zone700)");
    // The zone may be found before the last of these steps, and Stay events then follow, so the
    // test looks at the first event and the Enter count rather than the whole list.
    EXPECT_EQ(Count(s, "train.Enter(zone700)"), 1u);
    h.Step(60);  // rests again
    Take();
    EXPECT_EQ(PhysicsWorld::Instance().moverCount(), 1u);

    // Moved away while overlapping: the train's own candidates notice it at the next step.
    zones[700]->transform->localPosition = {5000, 0, 0};
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Exit(zone700)", "zone700.Exit(train)"}));
}

TEST_F(Broadphase, AZoneCarriedByItsParentIsNoticedAndSyncTransformsIsImmediate) {
    GameObject* board = GameObject::Create("board");
    board->transform->localPosition = {500, 0, 0};
    for (int i = 0; i < 300; ++i)
        Zone(Named("z", i), {0, 0, 10.0f + 5.0f * i}, {2, 2, 2}, true, i == 0 ? board->transform : nullptr);
    Train("train", {0, 0, 0});
    h.Step();
    board->transform->localPosition = {0, 0, -10};  // z0 now sits on the train
    // Picks up the parent's move now; without it z0 might wait for its turn in the round robin,
    // and the single step below could miss it.
    Physics::SyncTransforms();
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Enter(z0)", "z0.Enter(train)"}));

    board->transform->localPosition = {0, 0, 1000};
    h.Step(301 / PhysicsWorld::Instance().restingChecksPerStep + 1);  // one lap of the round robin
    // An exact match: a Stay from any of these steps would fail it, so the exit has to come in the
    // first one.
    EXPECT_EQ(Take(), (Seq{"train.Exit(z0)", "z0.Exit(train)"}));
}

TEST_F(Broadphase, ZonesComingAndGoingAroundAStandingTrainAreSeen) {
    // The train keeps what the grid held around it while nothing there changes.
    Zone("far", {100, 0, 0});
    Train("train", {0, 0, 0});
    h.Step(3);
    EXPECT_EQ(Take(), Seq{});
    GameObject* zone = Zone("zone", {1, 0, 0});
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Enter(zone)", "zone.Enter(train)"}));
    // One zone goes and another comes between two steps, so the next step has to report both the
    // exit from the destroyed zone and the new contact.
    Destroy(zone);
    Zone("next", {-1, 0, 0});
    h.Step();
    Seq s = Take();
    EXPECT_EQ(Count(s, "train.Exit(zone)"), 1u);
    EXPECT_EQ(Count(s, "train.Enter(next)"), 1u);
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Stay(next)", "next.Stay(train)"}));
}

TEST_F(Broadphase, ResizingAZoneIsNoticed) {
    GameObject* zone = Zone("zone", {3, 0, 0});
    Train("train", {0, 0, 0});
    h.Step();
    EXPECT_EQ(Take(), Seq{});
    // Changes the collider while its transform stands still. At x 3 with width 6 the zone now
    // reaches from 0 to 6 and touches the train.
    zone->GetComponent<BoxCollider>()->size = {6, 2, 2};
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Enter(zone)", "zone.Enter(train)"}));
}

TEST_F(Broadphase, AHugeZoneIsTestedWithoutFillingTheGrid) {
    // Spans x 0 to 20000. The train's jump from 10 to 19990 stays inside it, so the second step
    // gives Stay, not Exit and Enter.
    Zone("level", {10000, 0, 0}, {20000, 50, 50});
    GameObject* train = Train("train", {10, 0, 0});
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Enter(level)", "level.Enter(train)"}));
    train->transform->localPosition = {19990, 0, 0};
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Stay(level)", "level.Stay(train)"}));
}

TEST_F(Broadphase, ColliderAddedUnderAMovingBodyJoinsIt) {
    GameObject* train = Train("train", {0, 0, 0});
    Zone("zone", {0, 0, 10});
    h.Step();
    GameObject* wagon = GameObject::Create("wagon", train->transform);
    wagon->transform->localPosition = {0, 0, 10};
    wagon->AddComponent<BoxCollider>();
    h.Step();
    // The body's object gets the callback, while the zone is told which collider touched it: the
    // train hears of the zone, and the zone hears of the wagon.
    EXPECT_EQ(Take(), (Seq{"train.Enter(zone)", "zone.Enter(wagon)"}));

    // Detached and given its own body, the wagon reports to itself only.
    wagon->transform->SetParent(nullptr);
    wagon->AddComponent<Touch>();
    wagon->AddComponent<Rigidbody>()->isKinematic = true;
    h.Step();
    Seq s = Take();
    EXPECT_EQ(Count(s, "train.Stay(zone)"), 0u);
    // The new body may start with Enter or carry on with Stay; the test accepts either, but
    // exactly one.
    EXPECT_EQ(Count(s, "wagon.Enter(zone)") + Count(s, "wagon.Stay(zone)"), 1u);
}

TEST_F(Broadphase, DestroyedCollidersLeaveTheWorld) {
    GameObject* zone = Zone("zone", {0, 0, 0});
    Train("train", {50, 0, 0});
    h.Step();
    EXPECT_EQ(PhysicsWorld::Instance().colliderCount(), 2u);
    Destroy(zone);
    h.Step();
    EXPECT_EQ(PhysicsWorld::Instance().colliderCount(), 1u);
    zone = Zone("zone", {50, 0, 0});
    zone->SetActive(false);
    // Deactivating removes the collider at once, without a step. The zone lay on the train but was
    // gone before the next step, so no Enter is reported.
    EXPECT_EQ(PhysicsWorld::Instance().colliderCount(), 1u);
    h.Step();
    EXPECT_EQ(Take(), Seq{});
}

}  // namespace
