// The flying vehicles, the scenery, the chase and the loading yard as the shipped levels place them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/chase/PoliceCatchManager.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/forklift/CarriedLoad.h"
#include "gameplay/forklift/LoadingBay.h"
#include "gameplay/forklift/TriggerParking.h"
#include "gameplay/hazards/FlyingVehicleTrigger.h"
#include "gameplay/scenery/TextureManger.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

namespace {
// A null reference counts as not up, and so does an object whose own flag is on but whose parent
// is hidden.
bool Up(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
// The instance check lets the run loops poll this on every frame, even when no UI manager exists;
// the answer is then simply false.
bool LevelWon() { return UIManagerObject::instance && Up(UIManagerObject::instance->levelCompleteMenu); }
bool LevelLost() { return UIManagerObject::instance && Up(UIManagerObject::instance->levelFailMenu); }
// Reads through the instance with no null check, so call it only after LevelLost() has been
// asserted, as the tests here do.
std::string FailText() { return UIManagerObject::instance->LevelfailSetment->text; }

// A driver who opens the throttle to `throttle` and never brakes, past the statement and prompts.
int FlatOut(GameplayScene& s, float throttle, int maxFrames, float brakeAt = -1) {
    // Set once the throttle has been opened, on the first frame that has both a cab and its
    // slider. After that the slider is left alone, so whatever the level does to the throttle
    // stands.
    bool set = false;
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before the step, so the result is the number of frames run. Running out returns
        // maxFrames with neither menu up, which is why callers assert the outcome themselves.
        if (LevelWon() || LevelLost()) return i;
        if (GameHandler* cab = GameHandler::Instance) {
            if (!set && cab->sliderSpeed) cab->sliderSpeed->SetValue(throttle), set = true;
            // Pressed and released with no step between, which answers the prompt without holding
            // the brake through a frame.
            if (Up(cab->hand3) || Up(cab->hand3New)) cab->breakeDown(), cab->breakeUp();
            // brakeAt is a reading of Time::time, and a negative value means no hard stop. It goes
            // back to -1 after firing, so the brake is pressed once and not released here. Coming
            // after the prompt's press and release, it is not undone by them in the same frame.
            if (brakeAt >= 0 && Time::time >= brakeAt) cab->breakeDown(), brakeAt = -1;
        }
        GameplayScene::CloseStatement();
        Engine::Step(s.h.frameTime);
    }
    return maxFrames;
}
}  // namespace

TEST(HazardScenes, AFlatOutRunInEachHelicopterLevelIsHitByItAndFails) {
    for (int level : {5, 6, 8, 11, 14}) {
        SCOPED_TRACE(level);
        GameplayScene s;
        ASSERT_TRUE(s.Load(level)) << s.error;
        // Clears the lines of the level before, so the crash message looked for below has to come
        // from this run.
        Log::ClearCapture();
        FlatOut(s, 60, 4000);
        ASSERT_TRUE(LevelLost());
        EXPECT_TRUE(Log::Contains("Crashed and other's name = Helicopter"));
        EXPECT_EQ(FailText(), "Crashed! \n Drive Carefully!");
        EXPECT_TRUE(GameObject::Find("Helicopter pieces"));
    }
}

// Level 16's helicopter zone is the one that takes the throttle: none for 5 s, then up to 40.
TEST(HazardScenes, TheRushHourHelicopterCutsThePowerForFiveSecondsAndTheLevelIsStillWon) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(16)) << s.error;
    GameObject* heli = nullptr;
    // -1 means not sampled yet. Each value is taken once, and one still at -1 at the end fails its
    // check below.
    float shownAt = -1, maxAtShow = -1, maxAt4 = -1, maxAt6 = -1;
    s.Drive(20000, [&] {
        Slider* throttle = GameHandler::Instance ? GameHandler::Instance->sliderSpeed.get() : nullptr;
        if (!heli) heli = scene_checks::Find("Level16/zones/flyingVehicleZone/Helicopter");
        if (throttle && heli && shownAt < 0 && heli->activeSelf())
            shownAt = Time::time, maxAtShow = throttle->maxValue();
        // The samples fall on either side of the five-second cut: a helicopter shown at 12.0 is
        // sampled on the first frames at or after 16.0 and 18.0.
        if (throttle && shownAt >= 0 && maxAt4 < 0 && Time::time >= shownAt + 4.0f) maxAt4 = throttle->maxValue();
        if (throttle && shownAt >= 0 && maxAt6 < 0 && Time::time >= shownAt + 6.0f) maxAt6 = throttle->maxValue();
        return LevelWon() || LevelLost();
    });
    ASSERT_GE(shownAt, 0.0f);
    EXPECT_EQ(maxAtShow, 0.0f);
    EXPECT_EQ(maxAt4, 0.0f);
    EXPECT_EQ(maxAt6, 40.0f);
    EXPECT_TRUE(LevelWon());
}

TEST(HazardScenes, ACutSceneLevelStopsTheTrainShowsItsCameraAndGivesTheThrottleBack) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(7)) << s.error;
    GameObject* cutCam = nullptr;
    bool sawCutScene = false;
    int frames = s.Drive(20000, [&] {
        // The zone is looked up afresh each frame, and cutCam keeps the last camera found, so the
        // test below still works on frames with no zone.
        if (FlyingVehicleTrigger* zone = FlyingVehicleTrigger::Instance; zone && zone->cutSceneCamera)
            cutCam = zone->cutSceneCamera.get();
        // Latched, because the camera need only be up for part of the run.
        sawCutScene = sawCutScene || Up(cutCam);
        return LevelWon() || LevelLost();
    });
    EXPECT_TRUE(sawCutScene);
    EXPECT_TRUE(LevelWon()) << "after " << frames << " frames";
    // After the cut-scene at a limit the level sets, the throttle's range follows it.
    Slider* throttle = GameplayScene::Train()->slider.get();
    int limit = LevelManger::instance->SpeedLimit;
    EXPECT_GE(throttle->maxValue(), 20.0f);
    // The bound never drops below the one for 60: a limit of 40 is checked against
    // ResumeThrottleFor(60), a limit of 80 against ResumeThrottleFor(80).
    EXPECT_LE(throttle->maxValue(), static_cast<float>(FlyingVehicleTrigger::ResumeThrottleFor(std::max(limit, 60))));
}

TEST(HazardScenes, TerrainAndWaterLevelsAreDressedForTheirLevelSet) {
    {
        GameplayScene s;
        // The mode is set before Load so that the level is loaded under it; the second block does
        // the same with mode 0.
        PrefsManager::SetLevelMode(1);
        ASSERT_TRUE(s.Load(4)) << s.error;
        s.h.Step(2);
        ASSERT_FALSE(Terrain::all().empty());
        EXPECT_TRUE(GameObject::Find("Level4/Scenery/Terrain"));
        EXPECT_EQ(Material::Find("rock")->mainTexture.name, "rock1");
        EXPECT_EQ(Material::Find("rock")->mainTextureScale, (Vector2{10, 10}));
        Skybox* sky = GameObject::Find("Main Camera")->GetComponent<Skybox>();
        ASSERT_TRUE(sky && sky->material);
        EXPECT_TRUE(sky->material->isSky);
    }
    {
        GameplayScene s;
        PrefsManager::SetLevelMode(0);
        ASSERT_TRUE(s.Load(7)) << s.error;
        s.h.Step(2);
        EXPECT_TRUE(GameObject::Find("Level7/Scenery/Water"));
        EXPECT_TRUE(GameObject::Find("Level7/Scenery/Water/bridge0"));
        EXPECT_FALSE(GameObject::Find("Level7/Scenery/Terrain"));
        // The same material carried rock1 in the block above, so a texture left over from that
        // level set would show here.
        EXPECT_EQ(Material::Find("rock")->mainTexture.name, "rock0");
    }
}

TEST(HazardScenes, TheChaseRunsOnItsNavigationMeshAndIsWonAtTheStation) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(13)) << s.error;
    PoliceCatchManager* police = nullptr;
    float catchAt = -1, trainAtCatch = 0;
    int followFrames = 0, carSeen = 0;
    s.h.Step(2);  // the level is built as the controller shows it
    // Found before the drive starts, since the callback reads the car's position every frame
    // without a check.
    GameObject* car = GameObject::Find("Level13/ChaseRoad/GetawayCar");
    ASSERT_TRUE(car);
    int frames = s.Drive(20000, [&] {
        if (!police) police = FindObjectOfType<PoliceCatchManager>();
        float front = GameplayScene::Train()->Cars[0]->transform->position().z;
        // Only the first caught frame is recorded, with the position of the train's front car at
        // that moment.
        if (police && police->isCatch && catchAt < 0) catchAt = Time::time, trainAtCatch = front;
        // While the car is paced (before the road's last stretch), the driver's camera shows it.
        Camera* cam = Camera::main();
        if (cam && cam->gameObject->name == "Main Camera" && car->transform->position().z < 1100) {
            ++followFrames;
            // In the camera's own space z is the distance ahead, so x / z and y / z can be
            // compared with the slopes of the view's edges.
            Vector3 p = cam->transform->InverseTransformPoint(car->transform->position());
            // With a field of view of 60, t is about 0.577: a car 20 ahead is in view up to 11.5
            // above or below the centre and, at 16:9, 20.5 to either side. Testing p.z > 0 first
            // rules out a car behind the camera and a division by zero.
            float t = std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
            if (p.z > 0 && std::fabs(p.x / p.z) < t * 16 / 9 && std::fabs(p.y / p.z) < t) ++carSeen;
        }
        return LevelWon() || LevelLost();
    });
    EXPECT_TRUE(LevelWon()) << "after " << frames << " frames";
    ASSERT_TRUE(police) << "the chase never started";
    EXPECT_TRUE(NavMesh::built());
    // Integer arithmetic: of 605 frames, more than 544 must show the car. With no follow frames at
    // all, 0 > 0 fails too.
    EXPECT_GT(carSeen, followFrames * 9 / 10) << carSeen << " of " << followFrames << " frames";
    // The thief is caught in the square (z 1230 to 1320) as the train comes up to it.
    ASSERT_GT(catchAt, 0.0f);
    EXPECT_GT(trainAtCatch, 1080.0f);
    EXPECT_LT(trainAtCatch, 1400.0f);
    EXPECT_GT(car->transform->position().z, 1200.0f);  // it reached the road's end and stopped
    EXPECT_TRUE(GameObject::Find("Level13/ChaseRoad/GetawayCar/blueFlames"));
}

TEST(HazardScenes, TheLoadingYardIsWonInTheBayAndLostWhenTheCarsFallOff) {
    {
        GameplayScene s;
        ASSERT_TRUE(s.Load(17)) << s.error;
        bool sawLever = false;  // the forklift shows its lever and the bay's gauge
        bool filledRolling = false, forkliftMoved = false;
        float fill = 0;
        s.h.Step(2);  // the level is built as the controller shows it
        Transform* forklift = GameObject::Find("Forklift")->transform;
        Vector3 home = forklift->position();
        Image* gauge = GameplayScene::Train()->GetComponent<TriggerParking>()->image.get();
        int frames = s.Drive(20000, [&] {
            sawLever = sawLever || GameObject::Find("GameplayCanvas/ForkliftPanel/Lift");
            // fill still holds the previous frame's amount here, so it must be updated after this
            // test, or a rise would never be seen.
            if (gauge->fillAmount() > fill && GameplayScene::Train()->Speed > 0.05f) filledRolling = true;
            fill = gauge->fillAmount();
            // Latched, so a forklift that has driven back home by the end still counts as moved.
            forkliftMoved = forkliftMoved || (forklift->position() - home).magnitude() > 3;
            return LevelWon() || LevelLost();
        });
        EXPECT_TRUE(LevelWon()) << "after " << frames << " frames";
        EXPECT_TRUE(Log::Contains("Objectives done: level complete"));
        EXPECT_TRUE(sawLever);
        // The forklift put both waiting cars on the train's last car while it stood in the bay.
        EXPECT_TRUE(forkliftMoved);
        EXPECT_FALSE(filledRolling) << "the gauge filled while the train was moving";
        EXPECT_LT(GameplayScene::Train()->Speed, 0.05f);
        auto* bay = GameObject::Find("LoadingWork")->GetComponent<LoadingBay>();
        EXPECT_EQ(bay->loaded(), 2);
        Transform* last = GameplayScene::Train()->Cars.back()->transform;
        for (const char* name : {"yardCar0", "yardCar1"}) {
            GameObject* car = GameObject::Find(name);
            // The offset is in the last car's local space, so the expected place follows that car
            // wherever the train stopped and whichever way it faces.
            Vector3 slot = last->TransformPoint(car->GetComponent<CarriedLoad>()->offset);
            EXPECT_LT((car->transform->position() - slot).magnitude(), 0.05f) << name;
        }
    }
    {
        GameplayScene s;  // flat out into the buffer stop past the bay
        ASSERT_TRUE(s.Load(17)) << s.error;
        // The same throttle as the run below but with no brakeAt, so only the late hard stop
        // separates the two failures.
        FlatOut(s, 60, 6000);
        ASSERT_TRUE(LevelLost());
        EXPECT_EQ(FailText(), "Buffer stop hit! \n Stop in the loading bay.");
    }
    {
        GameplayScene s;  // flat out, then a hard stop: the loaded cars slide off onto the ground
        ASSERT_TRUE(s.Load(17)) << s.error;
        Log::ClearCapture();
        // 22 is compared with the game clock, not counted from this call, so changing it or the
        // throttle moves the spot where the brake comes on.
        FlatOut(s, 60, 6000, 22.0f);
        ASSERT_TRUE(LevelLost());
        EXPECT_EQ(FailText(), "Drive carefully Dont Let Loaded Cars fall down.");
        EXPECT_TRUE(Log::Contains("LevelFail Here"));
    }
}
