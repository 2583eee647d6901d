// Flying-vehicle zones, the hit on the train and the hit camera, on the cab world.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Slider.h"
#include "gameplay/hazards/FlyingVehicleHitCameraControl.h"
#include "gameplay/hazards/FlyingVehicleHitController.h"
#include "gameplay/hazards/FlyingVehicleTrigger.h"
#include "gameplay/hazards/FlyingVehicleTriggerWOCutScene.h"
#include "tests/gameplay/CabWorld.h"

namespace {
struct HazardWorld : CabWorld {
    explicit HazardWorld(int level) : CabWorld(level, "Challenge", {.start = false}) {}

    // The train's car as a zone sees it: a collider tagged "Player".
    Collider& PlayerCar() {
        GameObject* car = cars.front()->gameObject;
        car->SetTag("Player");
        auto* box = car->GetComponent<BoxCollider>();
        if (!box) box = car->AddComponent<BoxCollider>();
        return *box;
    }
};

GameObject* Vehicle(const char* name) {
    GameObject* v = CabWorld::Hidden(name);
    v->SetTag("FlyingVehicle");
    v->AddComponent<BoxCollider>()->isTrigger = true;
    v->AddComponent<ShapeRenderer>();
    return v;
}
}  // namespace

// The throttle range after the cut-scene follows the speed limit in force: 20, 25, 30.
TEST(FlyingVehicles, CutSceneStopsTheTrainForTenSecondsThenCapsTheThrottleByTheLimit) {
    struct Case {
        int limit, max;
    };
    for (Case c : {Case{20, 20}, Case{40, 25}, Case{60, 30}}) {
        SCOPED_TRACE(c.limit);
        HazardWorld w(7);
        GameObject* cams = CabWorld::Make("hitCams", nullptr);
        cams->AddComponent<FlyingVehicleHitCameraControl>()->mainCamera = w.follow->gameObject;
        GameObject* zoneObj = CabWorld::Zone("Untagged");
        auto* zone = zoneObj->AddComponent<FlyingVehicleTrigger>();
        GameObject* plane = Vehicle("plane");
        GameObject* cutCam = CabWorld::Hidden("cutSceneCamera");
        GameObject* canvas = CabWorld::Make("gameplayCanvas", nullptr);
        zone->flyingVehicle = plane;
        zone->cutSceneCamera = cutCam;
        zone->mainCamera = w.follow->gameObject;
        zone->gameplayCanvas = canvas;
        zone->allTrains = {w.train->gameObject};
        w.h.Step();
        w.level->SpeedLimit = c.limit;
        w.throttle->SetValue(30);

        zone->OnTriggerEnter(w.PlayerCar());
        EXPECT_FALSE(zoneObj->GetComponent<BoxCollider>()->enabled());  // it fires once
        EXPECT_EQ(w.throttle->maxValue(), 0.0f);
        EXPECT_EQ(w.throttle->value(), 0.0f);
        EXPECT_TRUE(plane->activeSelf());
        EXPECT_TRUE(w.train->HandBrakedown);
        w.h.StepSeconds(0.55f);
        EXPECT_TRUE(cutCam->activeSelf());
        EXPECT_FALSE(w.follow->gameObject->activeSelf());
        EXPECT_FALSE(canvas->activeSelf());
        EXPECT_FLOAT_EQ(w.follow->distance, 63.0f);  // the top view, for when the main camera is back
        w.h.StepSeconds(9.0f);
        EXPECT_EQ(w.throttle->maxValue(), 0.0f);  // still held at 9.55 s
        w.h.StepSeconds(0.5f);
        EXPECT_EQ(w.throttle->maxValue(), static_cast<float>(c.max));
        EXPECT_FALSE(w.train->HandBrakedown);
        EXPECT_TRUE(w.follow->gameObject->activeSelf());
        EXPECT_FALSE(cutCam->activeSelf());
        EXPECT_TRUE(canvas->activeSelf());
    }
}

// Level 8 keeps its throttle; level 7 loses it for 5 s and then may use up to 40. Other tags do nothing.
TEST(FlyingVehicles, ZoneWithoutCutSceneTouchesTheThrottleOutsideTheLevelsThatKeepIt) {
    for (int level : {8, 7}) {
        SCOPED_TRACE(level);
        HazardWorld w(level);
        GameObject* heli = Vehicle("helicopter");
        auto* zone = CabWorld::Zone("Untagged")->AddComponent<FlyingVehicleTriggerWOCutScene>();
        zone->flyingVehicle = {heli};
        w.h.Step();
        w.throttle->SetValue(30);
        GameObject* other = CabWorld::Zone("coin");
        zone->OnTriggerEnter(*other->GetComponent<Collider>());
        EXPECT_FALSE(heli->activeSelf());

        zone->OnTriggerEnter(w.PlayerCar());
        EXPECT_TRUE(heli->activeSelf());
        if (level == 8) {
            EXPECT_EQ(w.throttle->maxValue(), 60.0f);
            EXPECT_EQ(w.throttle->value(), 30.0f);
            continue;
        }
        EXPECT_EQ(w.throttle->maxValue(), 0.0f);
        w.h.StepSeconds(4.9f);
        EXPECT_EQ(w.throttle->maxValue(), 0.0f);
        w.h.StepSeconds(0.2f);
        EXPECT_EQ(w.throttle->maxValue(), 40.0f);
    }
}

// The hit: one log line, slow motion 0.1, the crash about 1 s of real time later, the time scale
// back at 1 s of game time, a fail request at 6 s (the second, at 6.1 s, is refused: a level ends
// once) and the fail screen 2 s after that.
TEST(FlyingVehicles, AHitWrecksTheTrainBlowsTheVehicleApartAndFailsTheLevelOnce) {
    HazardWorld w(5);
    auto* hit = w.train->gameObject->AddComponent<FlyingVehicleHitController>();
    GameObject* heli = Vehicle("Helicopter");
    heli->SetActive(true);
    int raised = 0;
    FlyingVehicleHitController::onFlyingVehicleHit.AddListener([&] { ++raised; }, hit);
    w.h.Step();
    Log::ClearCapture();

    hit->OnTriggerEnter(*heli->GetComponent<Collider>());
    EXPECT_TRUE(Log::Contains("Crashed and other's name = Helicopter"));
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    const float realStart = Time::unscaledTime, gameStart = Time::time;
    while (heli->activeSelf() && Time::unscaledTime - realStart < 3.0f) w.h.Step();
    EXPECT_NEAR(Time::unscaledTime - realStart, 1.0f, 0.05f);  // 0.1 s of game time at a tenth
    EXPECT_FLOAT_EQ(Time::timeScale, 0.7f);                    // the crash's slow motion
    EXPECT_TRUE(GameObject::Find("Helicopter pieces"));
    while (Time::time - gameStart < 1.05f) w.h.Step();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    while (w.fails.empty() && Time::time - gameStart < 7.0f) w.h.Step();
    ASSERT_EQ(w.fails.size(), 1u);
    EXPECT_NEAR(Time::time - gameStart, 6.0f, 0.05f);
    EXPECT_EQ(w.fails[0].reason, "Crashed! \n Drive Carefully!");
    while (Time::time - gameStart < 6.3f) w.h.Step();
    EXPECT_EQ(w.fails.size(), 1u);
    EXPECT_TRUE(Log::Contains("the level has ended already (failed)"));
    while (!w.failMenu->activeSelf() && Time::time - gameStart < 9.0f) w.h.Step();
    EXPECT_NEAR(Time::time - gameStart, 8.0f, 0.1f);
    FlyingVehicleHitController::onFlyingVehicleHit.RemoveAllListeners();
}

TEST(FlyingVehicles, ASecondHitCameraControlRemovesItselfAndTheFirstHearsNormalCameraZones) {
    HazardWorld w(5);
    auto* first = CabWorld::Make("first", nullptr)->AddComponent<FlyingVehicleHitCameraControl>();
    GameObject* second = CabWorld::Make("second", nullptr);
    second->AddComponent<FlyingVehicleHitCameraControl>();
    first->mainCamera = w.follow->gameObject;
    w.h.Step(2);
    EXPECT_EQ(FlyingVehicleHitCameraControl::Instance, first);
    EXPECT_FALSE(GameObject::Find("second"));
    w.follow->distance = 63;
    w.follow->height = 22;
    TriggerObject::onNormalCamera.Invoke();
    EXPECT_FLOAT_EQ(w.follow->distance, 20.0f);
    EXPECT_FLOAT_EQ(w.follow->height, 5.0f);
}
