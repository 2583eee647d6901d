// The forklift's forks, the loading bay's gauge and the dropped-load fail.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "gameplay/forklift/ForkLifter.h"
#include "gameplay/forklift/PropsTrigger.h"
#include "gameplay/forklift/TriggerParking.h"
#include "gameplay/objectives/ObjectiveHandler.h"
#include "menus/SliderHandler.h"
#include "tests/gameplay/CabWorld.h"

// Checks three forklift parts by feeding them input directly. The forks follow a static lever
// value frame by frame, while the parking gauge and the dropped load get their trigger and
// collision handlers called by hand, so the number of calls is exact. YardWorld gives those last
// two a level with objectives, where a filled gauge shows as progress and a fallen load as a
// recorded fail.
TEST(Forklift, ForksMoveOnlyPastFourTenthsOfTheLeverAndStayWithinTheirRange) {
    Harness h(0.25f);
    GameObject* lever = GameObject::Create("lever");
    lever->SetActive(false);
    GameObject* truck = GameObject::Create("forklift");
    // The truck stays inactive until the lifter has its forks and lever, so it first wakes with
    // both set. Waking it also switches the lever on, with no frame needed.
    truck->SetActive(false);
    GameObject* forks = GameObject::Create("forks", truck->transform);
    forks->transform->localPosition = {0.3f, 0.02f, 0.5f};
    auto* lift = truck->AddComponent<ForkLifter>();
    lift->FrontLifter = forks->transform;
    lift->slider = lever;
    truck->SetActive(true);
    EXPECT_TRUE(lever->activeSelf());
    // The threshold itself is still dead: exactly 0.4 either way moves nothing.
    for (float v : {0.4f, -0.4f, 0.0f}) {
        SliderHandler::Slider7Val = v;
        h.Step();
        EXPECT_EQ(forks->transform->localPosition, (Vector3{0.3f, 0.02f, 0.5f})) << v;
    }
    SliderHandler::Slider7Val = 0.41f;
    h.Step();
    // One frame of 0.25 s at 0.03 units a second lifts the forks by 0.0075, from 0.02 to 0.0275.
    EXPECT_NEAR(forks->transform->localPosition.y, 0.02f + 0.03f * 0.25f, 1e-5f);
    // The first move also replaces x and z, 0.3 and 0.5 until now, with fixed values.
    EXPECT_EQ(forks->transform->localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(forks->transform->localPosition.z, 0.1238635f);
    // At that rate the remaining 0.0725 takes 10 frames, so 40 run well into the upper stop.
    h.Step(40);
    EXPECT_FLOAT_EQ(forks->transform->localPosition.y, 0.1f);
    SliderHandler::Slider7Val = -1.0f;
    h.Step(80);
    EXPECT_FLOAT_EQ(forks->transform->localPosition.y, -0.1f);
    // The lever value is static and outlives this test, so it goes back to rest for the next one.
    SliderHandler::Slider7Val = 0.0f;
}

namespace {
// A cab world on level 17, whose objectives sit at index 16. There are two of them, so completing
// one leaves another open. The handler is filled while inactive and wakes with its list ready.
struct YardWorld : CabWorld {
    ObjectiveHandler* objectives = nullptr;
    YardWorld() : CabWorld(17, "Challenge", {.start = false}) {
        GameObject* go = Make("objectives", nullptr);
        go->SetActive(false);
        objectives = go->AddComponent<ObjectiveHandler>();
        objectives->AllObjectives.resize(20);
        objectives->AllObjectives[16].All = {Objective{}, Objective{}};
        go->SetActive(true);
        h.Step();
    }
};
}  // namespace

TEST(Forklift, TheBayGaugeCarriesOverBetweenZonesAndCompletesOneObjectiveOnce) {
    YardWorld w;
    GameObject* vehicle = CabWorld::Make("vehicle", nullptr);
    auto* drive = vehicle->AddComponent<VehicleController>();
    auto* body = vehicle->AddComponent<Rigidbody>();
    auto* park = vehicle->AddComponent<TriggerParking>();
    park->image = CabWorld::Make("gauge", nullptr)->AddComponent<Image>();
    park->image->SetFillAmount(0);
    GameObject* first = CabWorld::Zone("park");
    // Each call adds 0.01, so 50 calls fill half the gauge.
    for (int i = 0; i < 50; ++i) park->OnTriggerStay(*first->GetComponent<Collider>());
    EXPECT_NEAR(park->image->fillAmount(), 0.5f, 1e-4f);
    GameObject* second = CabWorld::Zone("park");
    // The Ref turns empty when its object is destroyed; the plain pointer could not be tested
    // after that.
    Ref<GameObject> secondZone = second;
    GameObject* other = CabWorld::Zone("coin");
    park->OnTriggerStay(*other->GetComponent<Collider>());  // another tag: nothing
    // These bring the gauge to 0.99, one call short; the next call, the hundredth in all,
    // completes the objective.
    for (int i = 0; i < 49; ++i) park->OnTriggerStay(*second->GetComponent<Collider>());
    EXPECT_EQ(w.objectives->Progress, 0);
    park->OnTriggerStay(*second->GetComponent<Collider>());
    EXPECT_EQ(w.objectives->Progress, 1);
    EXPECT_TRUE(park->isPark);
    EXPECT_EQ(park->image->fillAmount(), 0.0f);
    // Parking takes the vehicle from the driver: its controller is off and its body no longer
    // answers to forces.
    EXPECT_FALSE(drive->enabled());
    EXPECT_TRUE(body->isKinematic);
    w.h.Step();
    EXPECT_FALSE(secondZone);  // the completed zone is destroyed
    // Done once: a third zone fills the gauge up to full and completes nothing more.
    GameObject* third = CabWorld::Zone("park");
    // 150 calls would add 1.5, so the gauge is held at 1. It also stays full, where the completion
    // above emptied it.
    for (int i = 0; i < 150; ++i) park->OnTriggerStay(*third->GetComponent<Collider>());
    EXPECT_FLOAT_EQ(park->image->fillAmount(), 1.0f);
    EXPECT_EQ(w.objectives->Progress, 1);
}

// A load on the ground fails the level once (a level ends once); other layers change nothing.
TEST(Forklift, ALoadHittingTheGroundLayerFailsTheLevelOnceAndOtherLayersNot) {
    YardWorld w;
    auto* load = CabWorld::Make("car", nullptr)->AddComponent<PropsTrigger>();
    // This is compared as a layer number, not as a bit mask: read as a mask, 8 would be the bit of
    // layer 3, the wall's, which must not fail the level.
    load->layermask = 8;
    GameObject* wall = CabWorld::Make("wall", nullptr);
    wall->layer = 3;
    GameObject* ground = CabWorld::Make("ground", nullptr);
    ground->layer = 8;
    Collision c;
    c.gameObject = wall;
    load->OnCollisionEnter(c);
    EXPECT_TRUE(w.fails.empty());
    c.gameObject = ground;
    load->OnCollisionEnter(c);
    // Time passes between the two hits, so the second comes in a later frame, after the level has
    // already ended.
    w.h.StepSeconds(0.2f);
    load->OnCollisionEnter(c);
    ASSERT_EQ(w.fails.size(), 1u);
    EXPECT_EQ(w.fails[0].reason, "Drive carefully Dont Let Loaded Cars fall down.");
    EXPECT_TRUE(Log::Contains("Collision with ground"));
    EXPECT_TRUE(Log::Contains("LevelFail Here"));
    // The fail screen follows the fail with a delay, so it is looked for only now, about 0.6 s
    // after the first hit.
    w.h.StepSeconds(0.4f);
    EXPECT_TRUE(w.failMenu->activeSelf());
}
