/*
 * Checks signals, barriers, checkpoints and junction changers by letting the cab's train enter
 * their zones and then running frames until the timed effects are due. The world structs wire a
 * device to its lights, arm and second train, then run one frame so that the fields are in place
 * before a test acts. Most timings are tested from both sides, just before and just after the
 * moment of change. Lights, arms and stored experience are shared between devices, so the order of
 * zone entries decides the outcome.
 */
#include <gtest/gtest.h>

#include "common/Tags.h"
#include "engine/core/Log.h"
#include "engine/kits/RotationTween.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "gameplay/triggers/AutoTrackChanger.h"
#include "gameplay/triggers/Checkpoint.h"
#include "gameplay/triggers/CheckpointController.h"
#include "gameplay/triggers/HardleManger.h"
#include "gameplay/triggers/SignalEnd.h"
#include "gameplay/triggers/SignalManager.h"
#include "tests/gameplay/CabWorld.h"

namespace {
// The tween is left disabled, so the arm rests until a device plays it, and a later enabled()
// shows that it was started.
RotationTween* Arm(const char* name, Vector3 to, float duration) {
    GameObject* go = GameObject::Create(name);
    auto* tween = go->AddComponent<RotationTween>();
    tween->SetEnabled(false);
    tween->to = to;
    tween->duration = duration;
    return tween;
}

float Yaw(RotationTween* t) { return t->transform->localEulerAngles().y; }

// A signal on its approach zone, its second train on its own track, and the stop line.
struct SignalWorld : CabWorld {
    GameObject* zone;
    SignalManager* signal;
    TrainManager* second;
    RotationTween* arm;
    SignalEnd* line;

    SignalWorld() {
        zone = Zone(Tags::SignalNext);
        signal = zone->AddComponent<SignalManager>();
        signal->redSignal = Hidden("red");
        signal->GreenSignal = GameObject::Create("green");
        arm = Arm("arm", {0, 90, 0}, 1);
        signal->AnimateSignal = arm->gameObject;
        SplineTrack* other = MakeTrack("other", {{50, 0, 0}, {50, 0, 500}, {50, 0, 1000}});
        second = MakeTrain(other, 1, 50, "second");
        // The second train begins both disabled and inactive. Entering the signal's zone has to
        // undo both, and the first test checks them separately.
        second->isAiTrain = true;
        second->SetEnabled(false);
        second->gameObject->SetActive(false);
        signal->SecondTrain = second->gameObject;
        GameObject* lineZone = Zone(Tags::SignalEnd);
        line = lineZone->AddComponent<SignalEnd>();
        // This link is what makes the line depend on the signal: crossing costs experience while
        // that signal is red.
        line->manger = signal;
        h.Step(1);
    }
};
}  // namespace

// Green is due 15 s after the first entry. The steps add up to 5 + 9.9 = 14.9 s (still red) and
// then 15.1 s (green). If the second entry at 5 s restarted the wait, green would come at 20 s and
// the later checks would fail.
TEST(Signal, SecondPassDoesNothingAndGreenComesFifteenSecondsAfterTheFirst) {
    SignalWorld w;
    w.Enter(w.zone);
    EXPECT_TRUE(w.signal->isRed);
    EXPECT_TRUE(w.signal->redSignal->activeSelf());
    EXPECT_TRUE(w.second->gameObject->activeSelf());
    EXPECT_TRUE(w.second->enabled());
    EXPECT_FLOAT_EQ(w.second->Speed, 15);

    w.h.StepSeconds(5);
    EXPECT_FLOAT_EQ(w.second->Speed, 15);  // computer-driven: keeps its speed
    // A marker value: a second pass that took effect would set the speed back to 15.
    w.second->Speed = 3;
    w.Enter(w.zone);
    EXPECT_FLOAT_EQ(w.second->Speed, 3);

    w.h.StepSeconds(9.9f);
    EXPECT_TRUE(w.signal->isRed);
    w.h.StepSeconds(0.2f);
    EXPECT_FALSE(w.signal->isRed);
    EXPECT_FALSE(w.signal->redSignal->activeSelf());
    EXPECT_TRUE(w.signal->GreenSignal->activeSelf());
    EXPECT_FALSE(w.second->gameObject->activeSelf());
    EXPECT_TRUE(w.arm->enabled());
    // The arm's turn lasts 1 s and begins with the green, so 1.1 s takes it to its end.
    w.h.StepSeconds(1.1f);
    EXPECT_NEAR(Yaw(w.arm), 90, 0.01f);  // the arm moved
}

// The line takes 100, and just from a balance above 100: 150 leaves 50 and 101 leaves 1, but
// exactly 100 is untouched and shows no notice. Crossing after 16 s is free because the signal
// went green at 15 s.
TEST(Signal, StopLineCostsExperienceOnceWhileRed) {
    struct Case {
        int experience;
        float crossAfter;  // seconds after the signal turned red
        int left;
        bool notice;
    };
    for (const Case& c :
         {Case{150, 1, 50, true}, Case{100, 1, 100, false}, Case{101, 1, 1, true}, Case{150, 16, 150, false}}) {
        SCOPED_TRACE(std::to_string(c.experience) + " after " + std::to_string(c.crossAfter));
        SignalWorld w;
        PrefsManager::SetExperiance(c.experience);
        w.Enter(w.zone);
        w.h.StepSeconds(c.crossAfter);
        w.Enter(w.line->gameObject);
        EXPECT_EQ(PrefsManager::GetExperiance(), c.left);
        EXPECT_EQ(w.expDown->gameObject->activeSelf(), c.notice);
        // The notice lasts about 2 s. In the cases without a charge it was never shown, so the
        // check holds there too.
        w.h.StepSeconds(2.05f);
        EXPECT_FALSE(w.expDown->gameObject->activeSelf());
    }
}

TEST(Signal, StopLineFiresOnceButStaysArmedWhileItTookNothing) {
    SignalWorld w;
    PrefsManager::SetExperiance(100);
    w.Enter(w.zone);
    w.Enter(w.line->gameObject);
    EXPECT_EQ(PrefsManager::GetExperiance(), 100);
    // 250 leaves 150 after the charge, which is still above 100. The third crossing therefore
    // proves that the line is spent, not that the balance is too low.
    PrefsManager::SetExperiance(250);
    w.Enter(w.line->gameObject);
    EXPECT_EQ(PrefsManager::GetExperiance(), 150);
    w.Enter(w.line->gameObject);
    EXPECT_EQ(PrefsManager::GetExperiance(), 150);
}

namespace {
struct BarrierWorld : CabWorld {
    // These are Ref handles because the tests ask whether the zones still exist; a raw pointer
    // could not tell that its object was destroyed.
    Ref<GameObject> approach, release;
    HardleManger *closing, *opening;
    RotationTween* arm;
    GameObject *red, *green;

    BarrierWorld() {
        red = Hidden("red");
        green = GameObject::Create("green");
        arm = Arm("barrier", {0, 0, 80}, 2);
        // Both zones get the same lights and the same arm, so the release zone can undo what the
        // approach zone did. Just isRed is kept per zone.
        auto wire = [&](GameObject* zone) {
            auto* b = zone->AddComponent<HardleManger>();
            b->redSignal = red;
            b->GreenSignal = green;
            b->HardleManage = arm->gameObject;
            return b;
        };
        approach = Zone(Tags::HardleNext);
        closing = wire(approach);
        release = Zone(Tags::MakeSignalGreen);
        opening = wire(release);
        h.Step(1);
    }
    float Angle() const { return arm->transform->localEulerAngles().z; }
};
}  // namespace

// The release comes at 2.1 + 1.9 = 4 s. The last check is at a little over 12 s, after the
// approach's own opening at 10 s, which must find the arm at 0 and leave it there.
TEST(Barrier, ReleaseZoneAtFourSecondsOpensAtOnceAndTheTenSecondOpeningChangesNothing) {
    BarrierWorld w;
    w.Enter(w.approach);
    EXPECT_TRUE(w.closing->isRed);
    EXPECT_TRUE(w.red->activeSelf());
    w.h.StepSeconds(2.1f);
    EXPECT_NEAR(w.Angle(), 80, 0.01f);  // closed

    w.h.StepSeconds(1.9f);
    w.Enter(w.release);
    EXPECT_EQ(Log::Count("Make Signal Green"), 1);
    EXPECT_FALSE(w.red->activeSelf());
    EXPECT_TRUE(w.green->activeSelf());
    // The zone's removal is checked one frame after the entry.
    w.h.Step(1);
    EXPECT_FALSE(w.release);  // the release zone is gone
    w.h.StepSeconds(2.1f);
    EXPECT_NEAR(w.Angle(), 0, 0.01f);  // open

    w.h.StepSeconds(6.0f);  // past the 10 s of the approach
    EXPECT_FALSE(w.closing->isRed);
    EXPECT_NEAR(w.Angle(), 0, 0.01f);
    EXPECT_FALSE(w.red->activeSelf());
    EXPECT_TRUE(w.green->activeSelf());
}

TEST(Barrier, OpensByItselfTenSecondsAfterClosing) {
    BarrierWorld w;
    w.Enter(w.approach);
    w.h.Step(1);
    // The approach fires once: its zone no longer has a collider.
    ASSERT_TRUE(w.approach);
    // The collider goes but the object stays, since the closing component on it still has to open
    // the barrier.
    EXPECT_EQ(w.approach->GetComponent<Collider>(), nullptr);
    // With the frame above this makes just over 9.8 s, and the next step passes 10 s. The 2 s
    // swing back then needs its own 2.1 s.
    w.h.StepSeconds(9.8f);
    EXPECT_TRUE(w.closing->isRed);
    EXPECT_NEAR(w.Angle(), 80, 0.01f);
    w.h.StepSeconds(0.3f);
    EXPECT_FALSE(w.closing->isRed);
    EXPECT_TRUE(w.green->activeSelf());
    w.h.StepSeconds(2.1f);
    EXPECT_NEAR(w.Angle(), 0, 0.01f);
}

// Halfway through a 2 s turn to 80 the arm is near 40. Reversing must start there and not jump to
// 80 first; the 1.5 degree margin allows for a frame of movement.
TEST(Barrier, ReverseMidwayCarriesOnFromWhereTheArmIs) {
    Harness h;
    RotationTween* arm = Arm("arm", {0, 0, 80}, 2);
    arm->PlayForward();
    h.StepSeconds(1);
    float mid = arm->transform->localEulerAngles().z;
    EXPECT_NEAR(mid, 40, 1.5f);
    arm->PlayReverse();
    h.Step(1);
    EXPECT_NEAR(arm->transform->localEulerAngles().z, mid, 1.5f);
    // Half the way back takes half the duration, about 1 s. The tween switches itself off when it
    // arrives.
    h.StepSeconds(1.1f);
    EXPECT_NEAR(arm->transform->localEulerAngles().z, 0, 0.01f);
    EXPECT_FALSE(arm->enabled());
}

TEST(Checkpoints, ChainOfThree) {
    CabWorld w;
    GameObject* chain = GameObject::Create("checkpoints");
    std::vector<Checkpoint*> points;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("cp" + std::to_string(i), chain->transform);
        go->AddComponent<BoxCollider>()->isTrigger = true;
        points.push_back(go->AddComponent<Checkpoint>());
    }
    auto* controller = chain->AddComponent<CheckpointController>();
    // Called by hand before the first frame, so the list of three is filled from the children made
    // above.
    controller->manageCheckpoint();
    ASSERT_EQ(controller->CheckpointsList.size(), 3u);
    int taken = 0;
    uint32_t id = CheckpointController::onCheckpointTaken.AddListener([&] { ++taken; });
    w.h.Step(1);

    // One digit per checkpoint in chain order, so "010" means that the second one alone is active.
    auto shown = [&] {
        std::string s;
        for (Checkpoint* p : points) s += p->gameObject->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "100");
    GameObject* stranger = GameObject::Create("stranger");
    Collider* strangerBox = stranger->AddComponent<BoxCollider>();
    // The handler is called directly, without physics. This collider's object lacks the Player
    // tag, so nothing is taken.
    points[0]->OnTriggerEnter(*strangerBox);
    EXPECT_EQ(shown(), "100");

    w.train->gameObject->SetTag(std::string(Tags::Player));
    Collider* trainBox = w.train->gameObject->AddComponent<BoxCollider>();
    const char* expected[] = {"010", "001", "000"};
    // Taking a checkpoint hides it and shows the next. The id counts those taken, so it ends at 3,
    // one past the last index.
    for (int i = 0; i < 3; ++i) {
        points[i]->OnTriggerEnter(*trainBox);
        EXPECT_EQ(shown(), expected[i]);
        EXPECT_EQ(taken, i + 1);
        EXPECT_EQ(controller->CheckpointId, i + 1);
    }
    EXPECT_EQ(w.fx->clip, w.sound->checkpointSound);
    EXPECT_TRUE(w.trigger->checkPointPickParticles->activeSelf());
    // The last checkpoint no longer answers to the controller.
    points[2]->gameObject->SetActive(true);
    points[2]->OnTriggerEnter(*trainBox);
    EXPECT_EQ(taken, 3);
    // The event is static and the listener refers to the local counter, so it has to be removed
    // before the test returns.
    CheckpointController::onCheckpointTaken.RemoveListener(id);
}

TEST(Junctions, AutoTrackChangerTurnsFromTheStart) {
    Harness h;
    GameObject* point = GameObject::Create("junction");
    auto* junction = point->AddComponent<MDJunctionControl>();
    auto* autoChanger = GameObject::Create("auto")->AddComponent<AutoTrackChanger>();
    autoChanger->trackChangerObject = point;
    // A changer without a junction logs its object's name and does not keep the other one from
    // working.
    GameObject::Create("unset")->AddComponent<AutoTrackChanger>();
    h.Step(1);
    EXPECT_TRUE(junction->UseJunction);
    EXPECT_EQ(Log::Count("AutoTrackChanger: unset names no junction"), 1);
}
