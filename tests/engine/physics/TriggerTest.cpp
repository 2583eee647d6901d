// Trigger volumes: enter / stay / exit sequencing, who hears it, layers, and callbacks that
// destroy or deactivate objects.
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Triggers = PhysicsTest;

TEST_F(Triggers, KinematicTrainThroughAZoneGivesEnterStayExitToBothSides) {
    Zone("zone", {5, 0, 0});  // x 4..6
    GameObject* train = Train("train", {0, 0, 0});
    std::vector<Seq> frames;
    for (int k = 0; k <= 16; ++k) {
        // The train's half size is 0.5, so it touches the zone at x 3.5 (k = 7) and still touches
        // at 6.5 (k = 13). Steps of 0.5 are exact in floating point, which makes these touching
        // frames reliable.
        train->transform->localPosition = {0.5f * k, 0, 0};  // overlaps (touching counts) for x in 3.5..6.5
        h.Step();
        frames.push_back(Take());
    }
    for (int k = 0; k <= 16; ++k) {
        // Stays empty for frames outside the zone, so stray callbacks before the enter or after
        // the exit fail too.
        Seq expected;
        if (k == 7) expected = {"train.Enter(zone)", "zone.Enter(train)"};
        if (k > 7 && k <= 13) expected = {"train.Stay(zone)", "zone.Stay(train)"};
        if (k == 14) expected = {"train.Exit(zone)", "zone.Exit(train)"};
        EXPECT_EQ(frames[k], expected) << "frame " << k;
    }
}

TEST_F(Triggers, LeavingOneZoneAndEnteringTheNextInOneStepExitsFirst) {
    Zone("a", {0, 0, 0});
    Zone("b", {4, 0, 0});
    GameObject* train = Train("train", {0, 0, 0});
    h.Step();
    // Throws away the enter into a, so that the list below holds a single step.
    Take();
    // Jumps from a (x -1..1) straight into b (x 3..5), so one step has both an old pair to end and
    // a new one to begin.
    train->transform->localPosition = {4, 0, 0};
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Exit(a)", "a.Exit(train)", "train.Enter(b)", "b.Enter(train)"}));
}

TEST_F(Triggers, NothingWithoutARigidBodyOnEitherSide) {
    Zone("zone", {0, 0, 0});
    GameObject* mover = Zone("mover", {10, 0, 0});
    // The mover runs from x 10 to -19 and overlaps the zone for k = 8 to 12, yet two plain
    // triggers without a body stay silent.
    for (int k = 0; k < 30; ++k) {
        mover->transform->localPosition = {10.0f - k, 0, 0};
        h.Step();
    }
    EXPECT_EQ(Take(), Seq{});
    // Give the mover a body and the same overlap is reported.
    mover->transform->localPosition = {0.5f, 0, 0};
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    h.Step();
    EXPECT_EQ(Take(), (Seq{"mover.Enter(zone)", "zone.Enter(mover)"}));
}

TEST_F(Triggers, SolidCollidersWithAKinematicBodyGiveNoTriggers) {
    Zone("wall", {0, 0, 0}, {2, 2, 2}, false);
    Train("train", {0, 0, 0});
    h.Step(3);
    // Touch records collisions as well, so an empty list means that this overlap raises neither
    // kind of callback.
    EXPECT_EQ(Take(), Seq{});
}

// The body sits on the parent and the only moving collider on the child. The child's collider
// finds the parent's body at once, before any step.
TEST_F(Triggers, ChildColliderReportsToItsOwnObjectAndToTheBodysObject) {
    Zone("zone", {0, 0, 0});
    GameObject* train = GameObject::Create("train");
    train->transform->localPosition = {20, 0, 0};
    train->AddComponent<Rigidbody>()->isKinematic = true;
    train->AddComponent<Touch>();
    GameObject* cab = GameObject::Create("cab", train->transform);
    cab->transform->localPosition = {0, 0, 3};
    cab->AddComponent<BoxCollider>();
    cab->AddComponent<Touch>();
    EXPECT_EQ(cab->GetComponent<BoxCollider>()->attachedRigidbody(), train->GetComponent<Rigidbody>());

    // Puts the cab at z -3 + 3 = 0, inside the zone, while the train's own origin stays outside
    // it.
    train->transform->localPosition = {0, 0, -3};
    h.Step();
    // The zone is told once and is given the cab's collider, not the body's object; on the other
    // side both the collider's object and the body's object hear it.
    EXPECT_EQ(Take(), (Seq{"cab.Enter(zone)", "train.Enter(zone)", "zone.Enter(cab)"}));
}

TEST_F(Triggers, TwoCollidersOfOneBodyDoNotTriggerEachOther) {
    GameObject* train = Train("train", {0, 0, 0});
    GameObject* part = GameObject::Create("part", train->transform);
    // Being a trigger right on top of the train's box, the part would qualify for callbacks; the
    // shared body is what rules the pair out.
    part->AddComponent<BoxCollider>()->isTrigger = true;
    part->AddComponent<Touch>();
    h.Step(3);
    EXPECT_EQ(Take(), Seq{});
}

TEST_F(Triggers, IgnoredLayersDoNotMeetUntilAllowedAgain) {
    GameObject* zone = Zone("zone", {0, 0, 0});
    GameObject* train = Train("train", {0, 0, 0});
    zone->layer = 8;
    train->layer = 9;
    // Set as (9, 8) and read as (8, 9): the order of the two layers does not matter, and a layer's
    // setting with itself is left alone.
    Physics::IgnoreLayerCollision(9, 8, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    h.Step(3);
    EXPECT_EQ(Take(), Seq{});

    // Nothing moves here: lifting the ban is enough for the overlapping pair to enter on the next
    // step.
    Physics::IgnoreLayerCollision(8, 9, false);
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Enter(zone)", "zone.Enter(train)"}));

    // Out-of-range layers are refused with a log line.
    Physics::IgnoreLayerCollision(40, 1, true);
    EXPECT_TRUE(Log::Contains("IgnoreLayerCollision"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(40, 1));
}

TEST_F(Triggers, EngineResetRestoresTheLayerMatrix) {
    Physics::IgnoreLayerCollision(3, 4, true);
    // The layer matrix is global, so without this a pair ignored in one test would stay ignored
    // afterwards.
    Engine::Reset();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    EXPECT_EQ(PhysicsWorld::Instance().colliderCount(), 0u);
}

TEST_F(Triggers, DisabledComponentsAndInactiveObjectsHearNothing) {
    GameObject* zone = Zone("zone", {0, 0, 0});
    // Only the listener is off. The zone's collider still takes part, so the train goes on hearing
    // about it.
    zone->GetComponent<Touch>()->SetEnabled(false);
    Train("train", {0, 0, 0});
    h.Step();
    EXPECT_EQ(Take(), Seq{"train.Enter(zone)"});
}

TEST_F(Triggers, ZoneDestroyingItselfOnEnterFiresOnceAndTheTrainHearsExit) {
    GameObject* zone = Zone("coin", {0, 0, 0});
    // Destroy is deferred, so the coin lives through the rest of the dispatch and goes when the
    // frame ends.
    zone->GetComponent<Touch>()->onEnter = [](Touch& t, Collider&) { Destroy(t.gameObject); };
    Train("train", {0, 0, 0});
    h.Step();
    // The coin is gone at the end of the frame; the train is told it left while it still exists.
    EXPECT_EQ(Take(), (Seq{"train.Enter(coin)", "coin.Enter(train)", "train.Exit(coin)"}));
    EXPECT_EQ(GameObject::Find("coin"), nullptr);
    h.Step(3);
    EXPECT_EQ(Take(), Seq{});
    EXPECT_EQ(PhysicsWorld::Instance().colliderCount(), 1u);
}

TEST_F(Triggers, TrainDestroyingTheZoneAtOnceSkipsTheDeadReceiver) {
    Zone("coin", {0, 0, 0});
    GameObject* train = Train("train", {0, 0, 0});
    // Unlike Destroy, this removes the coin in the middle of the dispatch, before its own turn to
    // hear the enter.
    train->GetComponent<Touch>()->onEnter = [](Touch&, Collider& other) { DestroyImmediate(other.gameObject); };
    h.Step(2);
    // The coin is skipped as a receiver, and the train gets no exit for it, in this frame or the
    // next.
    EXPECT_EQ(Take(), Seq{"train.Enter(coin)"});
}

TEST_F(Triggers, DeactivatingInsideACallbackStillLetsTheOtherSideHearEnterThenExit) {
    Zone("zone", {0, 0, 0});
    GameObject* train = Train("train", {0, 0, 0});
    // The train goes inactive between the two halves of the enter. The zone still hears its half,
    // and then an exit so that its enters and exits balance; the inactive train hears no exit.
    train->GetComponent<Touch>()->onEnter = [](Touch& t, Collider&) { t.gameObject->SetActive(false); };
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Enter(zone)", "zone.Enter(train)", "zone.Exit(train)"}));
    train->SetActive(true);
    // Without clearing the hook the next enter would switch the train off again.
    train->GetComponent<Touch>()->onEnter = nullptr;
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Enter(zone)", "zone.Enter(train)"}));
}

TEST_F(Triggers, DisablingAColliderWhileOverlappingGivesExit) {
    GameObject* zone = Zone("zone", {0, 0, 0});
    Train("train", {0, 0, 0});
    h.Step(2);
    Take();
    // Only the collider is disabled, so the zone's Touch still hears the exit. The further steps
    // show that it comes just once.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);  // a zone that fires once
    h.Step(3);
    EXPECT_EQ(Take(), (Seq{"train.Exit(zone)", "zone.Exit(train)"}));
    // Enabling the collider again counts as a fresh enter, although nothing has moved.
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Enter(zone)", "zone.Enter(train)"}));
}

// Hears only stays, so a pair where it is the only listener is a quiet one until it is added.
class StayEar : public Component {
public:
    // Writes Ear instead of Stay, so these entries cannot be confused with those of Touch.
    void OnTriggerStay(Collider& other) override {
        Touches().push_back(gameObject->name + ".Ear(" + other.gameObject->name + ")");
    }
};

// Exits come first: the listener a train's exit callback adds hears the stays of the same step.
class ExitAddsEars : public Component {
public:
    // Must be set before the first exit, because the callback uses it unchecked.
    GameObject* zone = nullptr;
    void OnTriggerExit(Collider&) override {
        zone->AddComponent<StayEar>();
        gameObject->AddComponent<StayEar>();
    }
};

TEST_F(Triggers, AStayListenerAddedByAnEarlierCallbackHearsTheSameStep) {
    GameObject* zone = GameObject::Create("zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;  // nobody on it listens to stays
    GameObject* gate = GameObject::Create("gate");
    gate->transform->localPosition = {2, 0, 0};
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* train = GameObject::Create("train");
    train->AddComponent<Rigidbody>()->isKinematic = true;
    train->AddComponent<BoxCollider>()->size = {3, 1, 1};  // x -1.5..1.5: in the zone and the gate
    train->AddComponent<ExitAddsEars>()->zone = zone;
    // Long enough for both pairs to enter and to stay once, all unheard, since no object here has
    // a listener for those events.
    h.Step(2);
    EXPECT_EQ(Take(), Seq{});

    train->transform->localPosition = {-1, 0, 0};  // leaves the gate, still in the zone
    // The exit from the gate adds an ear to both sides, and the stay of the zone pair in this same
    // step must already reach them.
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Ear(zone)", "zone.Ear(train)"}));
    // One entry per side again: there was a single exit, so each object has a single ear.
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Ear(zone)", "zone.Ear(train)"}));
}

TEST_F(Triggers, AZoneInTwoPairsKeepsBothAsEitherTrainLeaves) {
    Zone("zone", {0, 0, 0}, {4, 2, 2});
    std::vector<GameObject*> trains;
    // The trains stand at x 0, 0.5 and 1, all within the zone's x -2..2. They overlap one another
    // too, but as solid kinematic boxes they raise nothing.
    for (int i = 0; i < 3; ++i) trains.push_back(Train(Named("t", i), {0.5f * i, 0, 0}));
    h.Step();
    Take();
    for (int round = 0; round < 3; ++round) {
        trains[round]->transform->localPosition = {50, 0, 0};  // the others stay in
        // The first step gives the leaving train its exit, and the trains still inside get one
        // stay in each of the two steps.
        h.Step(2);
        Seq s = Take();
        for (int i = round + 1; i < 3; ++i) EXPECT_EQ(Count(s, Named("t", i) + ".Stay(zone)"), 2u) << round;
        EXPECT_EQ(Count(s, Named("t", round) + ".Exit(zone)"), 1u) << round;
        EXPECT_EQ(Count(s, "zone.Stay(" + Named("t", round) + ")"), 0u) << round;
    }
}

TEST_F(Triggers, TimeScaleZeroMeansNoStepsAndNoCallbacks) {
    Zone("zone", {5, 0, 0});
    GameObject* train = Train("train", {0, 0, 0});
    Time::timeScale = 0.0f;
    for (int k = 0; k <= 16; ++k) {
        train->transform->localPosition = {0.5f * k, 0, 0};
        h.Step();
    }
    // The loop ended at x 8, past the zone; parking inside it shows that even a standing overlap
    // goes unreported while time is stopped.
    train->transform->localPosition = {5, 0, 0};
    h.Step();
    EXPECT_EQ(Take(), Seq{});
    Time::timeScale = 1.0f;
    // The first real step sees only where the train is now, so the crossing made during the pause
    // leaves no trace.
    h.Step();
    EXPECT_EQ(Take(), (Seq{"train.Enter(zone)", "zone.Enter(train)"}));
}

TEST_F(Triggers, RotatedBoxesAreTestedAsOrientedBoxes) {
    // A long thin zone turned 45 degrees: its axis-aligned bounds cover a corner it does not.
    GameObject* zone = Zone("zone", {0, 0, 0}, {10, 1, 1});
    // The turned box reaches (5 + 0.5) * 0.707 = 3.89 along both x and z, so its bounds contain
    // the probe at (3, 3).
    zone->transform->localRotation = Quaternion::Euler(0, 45, 0);
    GameObject* probe = GameObject::Create("probe");
    probe->AddComponent<Rigidbody>()->isKinematic = true;
    probe->AddComponent<SphereCollider>()->radius = 0.25f;
    probe->AddComponent<Touch>();
    probe->transform->localPosition = {3, 0, 3};  // inside the bounds, off the zone
    h.Step();
    EXPECT_EQ(Take(), Seq{});
    // Both probe spots are 4.24 from the centre. The first is across the thin side, half a unit
    // thick, and this one is along the axis, which reaches 5.
    probe->transform->localPosition = {3, 0, -3};  // along the zone's long axis
    h.Step();
    EXPECT_EQ(Take(), (Seq{"probe.Enter(zone)", "zone.Enter(probe)"}));
}

TEST_F(Triggers, ShapesFollowLossyScaleAndCenter) {
    GameObject* root = GameObject::Create("root");
    root->transform->localScale = {4, 1, 1};
    GameObject* zone = Zone("zone", {0, 0, 0}, {1, 1, 1}, true, root->transform);  // world x -2..2
    // The centre is in local units, so the parent's x scale of 4 turns the offset 1 into 4 world
    // units.
    zone->GetComponent<BoxCollider>()->center = {1, 0, 0};                         // now 2..6
    EXPECT_NEAR(zone->GetComponent<BoxCollider>()->bounds().min().x, 2.0f, 1e-4f);
    EXPECT_NEAR(zone->GetComponent<BoxCollider>()->bounds().max().x, 6.0f, 1e-4f);

    GameObject* ball = GameObject::Create("ball");
    ball->transform->localScale = {1, 3, 0.5f};
    ball->AddComponent<Rigidbody>()->isKinematic = true;
    auto* sphere = ball->AddComponent<SphereCollider>();  // radius 0.5 x largest axis 3 = 1.5
    ball->AddComponent<Touch>();
    EXPECT_NEAR(sphere->bounds().extents.x, 1.5f, 1e-5f);
    ball->transform->localPosition = {-0.4f, 0, 0};  // reaches x 1.1: short of the zone
    h.Step();
    EXPECT_EQ(Take(), Seq{});
    // The ball now reaches 0.6 + 1.5 = 2.1, just past the zone's edge at 2. With a radius taken
    // from the x scale it would reach only 1.1 and miss.
    ball->transform->localPosition = {0.6f, 0, 0};
    h.Step();
    EXPECT_EQ(Take(), (Seq{"ball.Enter(zone)", "zone.Enter(ball)"}));
}

}  // namespace
