// The chase actors: the pursuer, waypoints, arrows, the opponent vehicle and the small behaviours.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/kits/VehicleController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/chase/ArrowPointer.h"
#include "gameplay/chase/DogRotationLevlScript.h"
#include "gameplay/chase/OpponentTrigger.h"
#include "gameplay/chase/PoliceCatchManager.h"
#include "gameplay/chase/PoliceManReached.h"
#include "gameplay/chase/WaypointReached.h"
#include "gameplay/triggers/CounterUp.h"
#include "tests/support/Harness.h"

namespace {
// The collider is there to be passed to OnTriggerEnter by hand, which lets a test choose who
// enters a zone and when without moving anything.
GameObject* Tagged(const char* name, const char* tag, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform->SetPosition(at);
    go->AddComponent<BoxCollider>()->isTrigger = true;
    return go;
}
}  // namespace

TEST(Chase, APursuerOneUnitFromAStillQuarryIsCaughtWithinTwoTenthsOfASecond) {
    Harness h;
    // The pursuer is given no reference to these two objects, so they have to exist with their
    // tags before it is activated.
    Tagged("thief", "Enemy", {0, 0, 1});
    Tagged("point", "PlayerPoint", {0, 0, 1});
    GameObject* cop = GameObject::Create("cop");
    // Activation runs the first distance check, so the agent and the chase component must both be
    // attached by then.
    cop->SetActive(false);
    cop->AddComponent<NavMeshAgent>();
    auto* chase = cop->AddComponent<PoliceCatchManager>();
    cop->SetActive(true);  // first check at once: 1 unit away counts
    EXPECT_TRUE(chase->isCatch);
    EXPECT_FLOAT_EQ(chase->distance, 1.0f);
    // Further away it closes in (no mesh: straight for the point) and is caught within a retarget.
    Harness h2;
    Tagged("thief", "Enemy", {0, 0, 10});
    Tagged("point", "PlayerPoint", {0, 0, 10});
    GameObject* cop2 = GameObject::Create("cop");
    cop2->SetActive(false);
    cop2->AddComponent<NavMeshAgent>()->speed = 5;
    auto* chase2 = cop2->AddComponent<PoliceCatchManager>();
    cop2->SetActive(true);
    EXPECT_FALSE(chase2->isCatch);
    float t = 0;
    // The five-second cap ends the loop if no catch comes, so the test fails on the expectation
    // below instead of running for ever.
    while (!chase2->isCatch && t < 5.0f) {
        h2.Step();
        t += h2.frameTime;
    }
    // 9 units at 5 a second: within 1 unit after 1.8 s, noticed by the next 0.2 s check.
    EXPECT_TRUE(chase2->isCatch);
    // Checks fall at 1.8 s and 2.0 s, and rounding may put the first just before arrival. The
    // lower bound leaves one interval of slack, the upper one a single frame.
    EXPECT_GE(t, 1.6f);
    EXPECT_LE(t, 2.0f + h2.frameTime);
}

TEST(Chase, WaypointsAndStopZonesActOnlyForTheirOwnTags) {
    Harness h;
    GameObject* thief = Tagged("thief", "Enemy");
    auto* run = thief->AddComponent<NavMeshAgent>();
    GameObject* next = GameObject::Create("next");
    next->transform->SetPosition({5, 0, 5});
    auto* wp = Tagged("wp", "Untagged")->AddComponent<WaypointReached>();
    wp->nextDestination = next;
    GameObject* cop = Tagged("cop", "Police");
    auto* copAgent = cop->AddComponent<NavMeshAgent>();
    auto* anim = cop->AddComponent<Animator>();
    auto* stop = Tagged("stop", "Untagged")->AddComponent<PoliceManReached>();
    h.Step();
    // The untagged visitor goes first, while the thief has no path and the agent is still enabled,
    // so any reaction to it would show in the next two checks.
    GameObject* bystander = Tagged("dog", "Untagged");
    wp->OnTriggerEnter(*bystander->GetComponent<Collider>());
    stop->OnTriggerEnter(*bystander->GetComponent<Collider>());
    EXPECT_FALSE(run->hasPath());
    EXPECT_TRUE(copAgent->enabled());
    wp->OnTriggerEnter(*thief->GetComponent<Collider>());
    EXPECT_EQ(run->destination(), (Vector3{5, 0, 5}));
    // Entering the stop zone does two things to the same object: its agent is disabled, and its
    // animator's "val" is set to 1.
    stop->OnTriggerEnter(*cop->GetComponent<Collider>());
    EXPECT_FALSE(copAgent->enabled());
    EXPECT_EQ(anim->GetInteger("val"), 1);
}

TEST(Chase, AnOpponentStopsAtTheFinishOnceAndLightsItsFlamesAtEveryPickUp) {
    Harness h;
    GameObject* car = GameObject::Create("car");
    // Inactive until blueNos is assigned, so the components start with the flames already wired
    // up.
    car->SetActive(false);
    auto* drive = car->AddComponent<VehicleController>();
    auto* counter = car->AddComponent<CounterUp>();
    auto* opp = car->AddComponent<OpponentTrigger>();
    GameObject* blue = GameObject::Create("blueFlames", car->transform);
    // With playOnAwake off, switching the object on is not enough to start the particles; the
    // pick-up handler has to play them itself.
    blue->AddComponent<ParticleSystem>()->playOnAwake = false;
    blue->SetActive(false);
    opp->blueNos = blue;
    car->SetActive(true);
    h.Step();
    GameObject* finish = Tagged("finish", "Finish");
    opp->OnTriggerEnter(*finish->GetComponent<Collider>());
    EXPECT_FALSE(drive->enabled());
    EXPECT_TRUE(counter->stopTimer);
    // Both effects of the first finish are undone by hand, so a second reaction would be visible
    // as a disabled controller or a stopped timer.
    drive->SetEnabled(true);
    counter->stopTimer = false;
    opp->OnTriggerEnter(*finish->GetComponent<Collider>());  // the second time: nothing
    EXPECT_TRUE(drive->enabled());
    EXPECT_FALSE(counter->stopTimer);
    // Nothing switches the flames off between the rounds, so in the second it is the hidden
    // pick-up that shows the handler acted again, unlike at the finish.
    for (int i = 0; i < 2; ++i) {
        GameObject* pickUp = Tagged("pickUp", "blueNos");
        opp->OnTriggerEnter(*pickUp->GetComponent<Collider>());
        EXPECT_FALSE(pickUp->activeSelf());
        EXPECT_TRUE(blue->activeSelf());
        EXPECT_TRUE(blue->GetComponent<ParticleSystem>()->isPlaying());
    }
}

TEST(Chase, ArrowPointerWaitsTwoSecondsBeforeItTurns) {
    Harness h;
    // The enemy is along x while an unturned arrow faces along z, so pointing at it takes a
    // quarter turn and brings forward.x from 0 to 1.
    Tagged("thief", "Enemy", {10, 0, 0});
    GameObject* arrow = GameObject::Create("arrow");
    arrow->SetActive(false);
    auto* pointer = arrow->AddComponent<ArrowPointer>();
    arrow->SetActive(true);
    h.StepSeconds(1.9f);
    // The wait covers the lookup too: the enemy field stays empty until the two seconds are over.
    EXPECT_FALSE(pointer->enemy);
    EXPECT_LT(Quaternion::Angle(arrow->transform->rotation(), Quaternion::identity()), 1e-3f);
    h.StepSeconds(0.2f);
    // An assertion that stops the test, since the direction below means nothing without an enemy.
    ASSERT_TRUE(pointer->enemy);
    EXPECT_NEAR(arrow->transform->forward().x, 1.0f, 1e-3f);
}

TEST(Chase, DogRotationTurnsOnceEveryTwoSeconds) {
    Harness h;
    GameObject* dog = GameObject::Create("dog");
    dog->AddComponent<DogRotationLevlScript>();
    // One turn in two seconds is 180 degrees a second, so half a second gives 90.
    h.StepSeconds(0.5f);
    EXPECT_NEAR(dog->transform->eulerAngles().y, 90.0f, 2.0f);
    // The extra frame carries the dog about 3 degrees past the full turn (180 / 60), which is why
    // the tolerance below is 4.
    h.StepSeconds(1.5f + h.frameTime);
    EXPECT_LT(Quaternion::Angle(dog->transform->rotation(), Quaternion::identity()), 4.0f);
}
