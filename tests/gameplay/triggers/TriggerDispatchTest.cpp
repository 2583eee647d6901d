/*
 * Checks how the train's TriggerObject answers the tagged zones it enters, from stations and
 * hurdles to coins, tutorial points, camera boards and junctions. Enter delivers a zone straight
 * to the handler; the last test lets the physics world do it instead. IsOnce starts true and is
 * cleared by the first ending, a station stop, a crash or a fail zone, after which further endings
 * are ignored. Endings then play out over time, so the tests step to just before and just after
 * each expected change.
 */
#include <gtest/gtest.h>

#include "common/Tags.h"
#include "engine/core/Log.h"
#include "engine/kits/OrbitCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "gameplay/triggers/ChangeHeight.h"
#include "gameplay/triggers/ChangeSpeedLimit.h"
#include "gameplay/triggers/CheckpointController.h"
#include "gameplay/triggers/EndTrackChange.h"
#include "gameplay/triggers/StopZone.h"
#include "gameplay/triggers/TrackChanger.h"
#include "tests/gameplay/CabWorld.h"

namespace {
// A station: the stop zone names the arrival object it shows.
struct Station {
    GameObject* zone;
    GameObject* arrival;
    // The world is not read; asking for it makes sure that one exists before the station's objects
    // are created.
    explicit Station(CabWorld&) {
        GameObject* root = GameObject::Create("station");
        arrival = CabWorld::Hidden("arrival", root->transform);
        zone = CabWorld::Zone(Tags::Finish, root->transform);
        zone->AddComponent<StopZone>()->arrival = arrival;
    }
};
}  // namespace

// A train below 5 stops at the station and ends the level. At 5 or faster it goes on: in levels 7
// and 20 it is slowed to 5 with the throttle at 0, while in level 21 it passes unchanged. The pair
// 4.9 and 5.0 marks the limit.
TEST(TriggerDispatch, StationBySpeedAndLevel) {
    struct Case {
        int level;
        float speed;
        bool stops;   // the level ends here
        bool slowed;  // throttle to 0, speed 5
    };
    for (const Case& c : {Case{7, 4.9f, true, false}, Case{21, 4.9f, true, false}, Case{7, 5.0f, false, true},
                          Case{20, 12.0f, false, true}, Case{21, 5.0f, false, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.speed));
        CabWorld w(c.level);
        Station s(w);
        w.throttle->SetValue(30);
        w.train->Speed = c.speed;
        w.Enter(s.zone);

        // IsOnce turns false when the level ends, and the canvas, countdown and follow camera go
        // off with it.
        EXPECT_EQ(w.trigger->IsOnce, !c.stops);
        EXPECT_EQ(s.arrival->activeSelf(), c.stops);
        EXPECT_EQ(w.trigger->levelCompleteSticker->activeSelf(), c.stops);
        EXPECT_EQ(w.trigger->gameplayCanvas->activeSelf(), !c.stops);
        EXPECT_EQ(w.timer->enabled(), !c.stops);
        EXPECT_EQ(w.follow->enabled(), !c.stops);
        auto* orbit = w.follow->GetComponent<OrbitCamera>();
        // The orbit camera may not exist when the train did not stop, so the pointer is tested
        // before its state.
        EXPECT_EQ(orbit && orbit->enabled(), c.stops);
        if (c.stops) {
            EXPECT_EQ(orbit->target.get(), w.trigger->cameraOrbit->transform);
        }
        // A proper stop leaves the throttle value at 30; the reset to 0 belongs to the train that
        // came in too fast.
        EXPECT_FLOAT_EQ(w.throttle->value(), c.slowed ? 0.0f : 30.0f);
        if (!c.stops) {
            EXPECT_FLOAT_EQ(w.train->Speed, c.slowed ? 5.0f : c.speed);
        }
    }
}

// The sticker gives way to the fade at 7 s and the complete menu opens at 9 s. The steps add up to
// 6.9, 7.1, 8.9 and 9.1 s, so both moments are tested from either side.
TEST(TriggerDispatch, StationStopTimeline) {
    CabWorld w(7);
    Station s(w);
    w.train->Speed = 4.9f;
    w.Enter(s.zone);
    w.h.StepSeconds(6.9f);
    EXPECT_FALSE(w.trigger->fade->activeSelf());
    EXPECT_TRUE(w.trigger->levelCompleteSticker->activeSelf());
    w.h.StepSeconds(0.2f);
    EXPECT_TRUE(w.trigger->fade->activeSelf());
    EXPECT_FALSE(w.trigger->levelCompleteSticker->activeSelf());
    w.h.StepSeconds(1.8f);
    EXPECT_FALSE(w.complete->activeSelf());
    w.h.StepSeconds(0.2f);
    EXPECT_TRUE(w.complete->activeSelf());
    EXPECT_FALSE(w.failMenu->activeSelf());
    // The camera now circles the orbit point.
    Vector3 before = w.follow->transform->position();
    w.h.Step(30);
    EXPECT_NE(w.follow->transform->position(), before);
}

// At 5.0 the hurdle does nothing, at 5.1 it is a crash. In the last case 10 would be a crash too,
// but the station stop has already cleared IsOnce and the hurdle is ignored.
TEST(TriggerDispatch, HurdleBySpeedAndAfterTheStation) {
    struct Case {
        float speed;
        bool stationFirst;
        bool crashes;
    };
    for (const Case& c : {Case{5.0f, false, false}, Case{5.1f, false, true}, Case{10.0f, true, false}}) {
        SCOPED_TRACE(c.speed);
        CabWorld w(7);
        if (c.stationFirst) {
            // Station has no destructor, so its objects stay in the scene when this block ends.
            Station s(w);
            w.train->Speed = 1.0f;
            w.Enter(s.zone);
        }
        w.train->Speed = c.speed;
        w.Enter(CabWorld::Zone(Tags::Hardel));
        EXPECT_FLOAT_EQ(Time::timeScale, c.crashes ? 0.7f : 1.0f);
        EXPECT_EQ(w.fx->clip, c.crashes ? w.sound->trainCrush : nullptr);
        EXPECT_EQ(w.trigger->IsOnce, !c.crashes && !c.stationFirst);
        // Two seconds of slow-motion game time: 2 / 0.7 s of frames.
        w.h.StepSeconds(2.8f);
        EXPECT_FALSE(w.failMenu->activeSelf());
        w.h.StepSeconds(0.1f);
        EXPECT_EQ(w.failMenu->activeSelf(), c.crashes);
        if (c.crashes) {
            EXPECT_EQ(w.failText->text, "Use Brakes to stop the train on Station");
        }
    }
}

// A crash detaches active parts that draw something and gives each a body and a box. The three
// parts cover a shape under a car, a turned shape under the train itself and a model; the hidden
// spare must stay where it is.
TEST(TriggerDispatch, CrashBreaksActivePartsApartInTheirOwnAxes) {
    CabWorld w(7, "Challenge", CabOptions{0.02f});
    // Set here because the check below subtracts gravity from the measured velocity and needs a
    // known value.
    Physics::gravity = {0, -9.81f, 0};
    GameObject* car = w.train->Cars[0]->gameObject;
    GameObject* body = GameObject::Create("body", car->transform);
    body->AddComponent<ShapeRenderer>()->size = {3, 4, 10};
    GameObject* roof = GameObject::Create("roof", w.train->transform);
    roof->AddComponent<ShapeRenderer>();
    roof->transform->localPosition = {0, 50, 0};  // clear of the body's box
    roof->transform->localRotation = Quaternion::Euler(0, 90, 0);
    GameObject* spare = CabWorld::Hidden("spare", car->transform);
    spare->AddComponent<ShapeRenderer>();
    // A model part flies too, boxed by what it draws (here the 1 m stand-in of a missing model).
    GameObject* cab = GameObject::Create("cab", car->transform);
    cab->AddComponent<MeshRenderer>()->model = "no-such-model";
    cab->transform->localPosition = {0, 100, 0};

    w.train->Speed = 20;
    w.Enter(CabWorld::Zone(Tags::Hardel));
    for (GameObject* part : {body, roof, cab}) {
        EXPECT_EQ(part->transform->parent(), nullptr);
        ASSERT_NE(part->GetComponent<Rigidbody>(), nullptr);
        ASSERT_NE(part->GetComponent<BoxCollider>(), nullptr);
    }
    EXPECT_EQ(body->GetComponent<BoxCollider>()->size, Vector3(3, 4, 10));
    EXPECT_EQ(cab->GetComponent<BoxCollider>()->size, Vector3(1, 1, 1));
    // The box is 1 m high with its centre at half a metre, so its base lies at the part's origin.
    EXPECT_EQ(cab->GetComponent<BoxCollider>()->center, Vector3(0, 0.5f, 0));
    EXPECT_EQ(spare->transform->parent(), car->transform);
    EXPECT_EQ(spare->GetComponent<Rigidbody>(), nullptr);

    // At time scale 0.7 two frames of 0.02 s hold exactly one fixed step: the push acts once.
    w.h.Step(2);
    const float dt = Time::fixedDeltaTime;
    // After one fixed step the velocity holds the push and gravity, each times dt. Taking gravity
    // off leaves the push, which is then turned into the roof's own axes, where it should be (-50,
    // 150, 150) times dt.
    Vector3 push = roof->GetComponent<Rigidbody>()->velocity - Physics::gravity * dt;
    Vector3 local = roof->transform->InverseTransformDirection(push);
    EXPECT_NEAR(local.x, -50 * dt, 1e-3f);
    EXPECT_NEAR(local.y, 150 * dt, 1e-3f);
    EXPECT_NEAR(local.z, 150 * dt, 1e-3f);
    // The roof is turned a quarter round: its own forward is the world's right.
    EXPECT_NEAR(push.x, 150 * dt, 1e-3f);

    // The crash hands the follow camera to the top view, with the same distance and height as the
    // fourth camera has in the camera test below.
    EXPECT_EQ(w.follow->target.get(), w.trigger->topCamera->transform);
    EXPECT_FLOAT_EQ(w.follow->distance, 40);
    EXPECT_FLOAT_EQ(w.follow->height, 70);
}

// A scene file that leaves out the arrival object or the top view: one line each, and the level
// still ends.
TEST(TriggerDispatch, MissingArrivalOrTopViewIsLoggedOnce) {
    CabWorld w(7);
    GameObject* bare = CabWorld::Zone(Tags::Finish, GameObject::Create("station")->transform);
    w.trigger->topCamera = nullptr;
    // Drops what the setup logged, so the counts cover the two calls below.
    Log::ClearCapture();
    w.train->Speed = 1;
    w.Enter(bare);
    EXPECT_FALSE(w.trigger->IsOnce);
    // Called directly, because the stop above has cleared IsOnce and a hurdle zone would now be
    // ignored.
    w.trigger->Crashed();
    EXPECT_EQ(Log::Count("has no arrival object"), 1);
    EXPECT_EQ(Log::Count("has no top camera view"), 1);
}

// The vehicle controller sits on the train's parent and the two audio sources on the train and its
// child, so the handler has to look both up and down the hierarchy.
TEST(TriggerDispatch, FailZoneSilencesTheVehicleOnce) {
    CabWorld w(7);
    GameObject* rig = GameObject::Create("rig");
    w.train->transform->SetParent(rig->transform);
    auto* vehicle = rig->AddComponent<VehicleController>();
    auto* horn = w.train->gameObject->AddComponent<AudioSource>();
    auto* engine = GameObject::Create("engine", w.train->transform)->AddComponent<AudioSource>();
    horn->volume = engine->volume = 0.8f;

    w.Enter(CabWorld::Zone(Tags::Failed));
    EXPECT_FALSE(w.trigger->IsOnce);
    EXPECT_EQ(Log::Count("Audio source length 2"), 1);
    EXPECT_FLOAT_EQ(horn->volume, 0);
    EXPECT_FLOAT_EQ(engine->volume, 0);
    EXPECT_EQ(vehicle->audioMode, VehicleController::AudioMode::Off);
    EXPECT_FALSE(vehicle->enabled());

    w.Enter(CabWorld::Zone(Tags::Failed));
    // The text without the number would match a second line whatever count it gave, so 1 proves
    // that the second zone did nothing.
    EXPECT_EQ(Log::Count("Audio source length"), 1);
    // The menu comes after 2 s of frames here, without the stretch that slow motion gives the
    // hurdle crash.
    w.h.StepSeconds(1.95f);
    EXPECT_FALSE(w.failMenu->activeSelf());
    w.h.StepSeconds(0.1f);
    EXPECT_TRUE(w.failMenu->activeSelf());
    EXPECT_EQ(w.failText->text, "Crashed! \n Drive Carefully!");
}

// No frame runs between the entries, so neither coin may be lost or counted twice. Each is worth
// 10: the level's count reaches 20 and the stored 35 becomes 55.
TEST(TriggerDispatch, TwoCoinsInOneFrame) {
    CabWorld w(7);
    PrefsManager::SetCoinsValue(35);
    GameObject* a = CabWorld::Zone(Tags::Coin);
    GameObject* b = CabWorld::Zone(Tags::Coin);
    w.Enter(a);
    w.Enter(b);
    EXPECT_EQ(w.level->coincounter, 20);
    EXPECT_EQ(w.coinLabel->text, "20");
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 55);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(w.trigger->coinEffect->activeSelf());
    w.h.StepSeconds(1.05f);
    EXPECT_FALSE(w.trigger->coinEffect->activeSelf());
}

TEST(TriggerDispatch, TutorialPointsFreezeWithTheirPrompt) {
    struct Case {
        std::string_view tag;
        int level;
        // A pointer to member names the prompt that the case expects, so one check serves the
        // different fields.
        Ref<GameObject> GameHandler::*hand;
    };
    // The same tag can show a different prompt by level: TPoint1 gives hand6 in levels 3 and 4 but
    // hand2 in level 5.
    for (const Case& c :
         {Case{Tags::TPoint1, 4, &GameHandler::hand6}, Case{Tags::TPoint1, 3, &GameHandler::hand6},
          Case{Tags::TPoint1, 5, &GameHandler::hand2}, Case{Tags::TPointRight, 5, &GameHandler::hand6},
          Case{Tags::TPoint2, 2, &GameHandler::hand3}, Case{Tags::BrakeTrigger, 2, &GameHandler::hand3New}}) {
        SCOPED_TRACE(std::string(c.tag) + " in level " + std::to_string(c.level));
        CabWorld w(c.level);
        Ref<GameObject> zone = CabWorld::Zone(c.tag);
        w.Enter(zone);
        EXPECT_TRUE((w.cab->*c.hand)->activeSelf());
        int shown = 0;
        // Counting the four prompts catches one shown in addition to the expected one.
        for (auto* hand : {&w.cab->hand2, &w.cab->hand3, &w.cab->hand6, &w.cab->hand3New})
            shown += (*hand)->activeSelf();
        EXPECT_EQ(shown, 1);
        EXPECT_FLOAT_EQ(Time::timeScale, 0);
        // The zone's removal does not wait for game time: it is gone after a frame even at time
        // scale 0.
        w.h.Step(1);
        EXPECT_FALSE(zone);
    }
}

// The first press comes before the board and gives height 5. The board sets 12, which the third
// view shows; the fourth has its own 40 and 70; then the index wraps to 0 and 12 is back, so the
// board's height outlasts a view that ignores it.
TEST(TriggerDispatch, FourCameraPressesWithAHeightBoardBetween) {
    CabWorld w(7);
    EXPECT_EQ(w.follow->target.get(), w.trigger->allCameras[0]->transform);  // the cab's start
    struct View {
        int index;
        float distance, height;
    };
    std::vector<View> seen;
    for (int press = 0; press < 4; ++press) {
        if (press == 1) {
            GameObject* board = CabWorld::Zone(Tags::ChangeHeight);
            board->AddComponent<ChangeHeight>()->changeHeight = 12;
            w.Enter(board);
            EXPECT_FLOAT_EQ(w.follow->height, 12);  // at once, on the level's camera
        }
        w.cab->ChangeCamera();
        seen.push_back({w.trigger->currentcam, w.follow->distance, w.follow->height});
        EXPECT_EQ(w.follow->target.get(), w.trigger->allCameras[w.trigger->currentcam]->transform);
    }
    const View expected[] = {{1, 20, 5}, {2, 20, 12}, {3, 40, 70}, {0, 20, 12}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].index, expected[i].index);
        EXPECT_FLOAT_EQ(seen[i].distance, expected[i].distance);
        EXPECT_FLOAT_EQ(seen[i].height, expected[i].height);
    }
}

TEST(TriggerDispatch, JunctionZoneAppliesTheChoiceAndEnds) {
    CabWorld w(7);
    GameObject* point = GameObject::Create("junction");
    auto* junction = point->AddComponent<MDJunctionControl>();
    Ref<GameObject> start = CabWorld::Zone(Tags::ChangeTrack);
    auto* changer = start->AddComponent<TrackChanger>();
    changer->trackChangerObject = point;
    changer->junctionValue = 1;

    // The arrow is pressed before the zone is entered, so the zone has to apply a choice that was
    // already made.
    w.cab->OnRightArrowPressed();
    w.Enter(start);
    EXPECT_EQ(w.cab->conjuction.get(), junction);
    EXPECT_EQ(w.cab->junctionValue, 1);
    EXPECT_TRUE(junction->UseJunction);

    Ref<GameObject> end = CabWorld::Zone(Tags::EndTrackChange);
    end->AddComponent<EndTrackChange>();
    w.Enter(end);
    EXPECT_EQ(w.cab->conjuction.get(), nullptr);
    EXPECT_FLOAT_EQ(w.cab->turnValue, 0);
    // The end zone clears the cab's link and its turn value but leaves the junction switched, so a
    // train still on it keeps its route.
    EXPECT_TRUE(junction->UseJunction);
    w.h.Step(1);
    EXPECT_FALSE(start);
    EXPECT_FALSE(end);
}

TEST(TriggerDispatch, SpeedLimitBoard) {
    CabWorld w(7);
    GameObject* board = CabWorld::Zone(Tags::SpeedLimit);
    board->AddComponent<ChangeSpeedLimit>()->limit = 40;
    w.Enter(board);
    EXPECT_EQ(w.level->SpeedLimit, 40);
    w.h.Step(1);
    // Checked after a frame, which is when the junction zones above are found to be gone.
    EXPECT_TRUE(board->activeSelf());  // boards stay and act again
}

TEST(TriggerDispatch, CheckpointParticlesWhileEnabled) {
    CabWorld w(7);
    CheckpointController::onCheckpointTaken.Invoke();
    EXPECT_TRUE(w.trigger->checkPointPickParticles->activeSelf());
    w.h.StepSeconds(2.05f);
    EXPECT_FALSE(w.trigger->checkPointPickParticles->activeSelf());

    // A disabled handler must not answer the static event, and enabling it again must bring the
    // answer back.
    w.trigger->SetEnabled(false);
    CheckpointController::onCheckpointTaken.Invoke();
    EXPECT_FALSE(w.trigger->checkPointPickParticles->activeSelf());
    w.trigger->SetEnabled(true);
    CheckpointController::onCheckpointTaken.Invoke();
    EXPECT_TRUE(w.trigger->checkPointPickParticles->activeSelf());
}

TEST(TriggerDispatch, LevelFailConfettiAndInstance) {
    CabWorld w(7);
    EXPECT_EQ(TriggerObject::Instance, w.trigger);
    w.trigger->LevelFail();
    EXPECT_EQ(Log::Count("Level failed"), 1);
    w.h.StepSeconds(2.05f);
    EXPECT_TRUE(w.failMenu->activeSelf());
    EXPECT_EQ(w.failText->text, "Crashed! \n Drive Carefully!");
    Time::timeScale = 1;

    Vector3 at = w.trigger->confetti->transform->position();
    // The confetti leaves its parent but must keep its place in the world; the small margin allows
    // for rounding when the position is recomputed.
    w.trigger->TurnOnConfetti();
    EXPECT_EQ(w.trigger->confetti->transform->parent(), nullptr);
    EXPECT_LT(Vector3::Distance(w.trigger->confetti->transform->position(), at), 1e-4f);
    EXPECT_TRUE(w.trigger->confetti->activeSelf());

    int normal = 0;
    uint32_t id = TriggerObject::onNormalCamera.AddListener([&] { ++normal; });
    w.Enter(CabWorld::Zone(Tags::NormalCamera));
    // The event is static and the listener refers to a local, so it is removed before the test
    // ends.
    TriggerObject::onNormalCamera.RemoveListener(id);
    EXPECT_EQ(normal, 1);
}

// Enter is not used here: a kinematic body on the train and a trigger box on its first car have to
// meet the zones' boxes as the train drives.
TEST(TriggerDispatch, ZonesFireThroughThePhysicsWorld) {
    CabWorld w(7, "Challenge", CabOptions{0.02f});
    auto* body = w.train->gameObject->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* box = w.train->Cars[0]->gameObject->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {3, 4, 10};
    auto zoneAt = [](std::string_view tag, float z) {
        GameObject* zone = CabWorld::Zone(tag);
        zone->transform->SetPosition({0, 0, z});
        zone->GetComponent<BoxCollider>()->size = {6, 6, 2};
        return zone;
    };
    GameObject* coin = zoneAt(Tags::Coin, 130);
    // The hurdle lies 70 beyond the coin. At speed 20 that is 3.5 s more, so the crash falls near
    // 5 s, between the checks at 2.5 s and 6 s.
    zoneAt(Tags::Hardel, 200);
    w.throttle->SetValue(20);
    w.train->Speed = 20;

    w.h.StepSeconds(2.5f);  // the car's front passes the coin near 1.5 s
    EXPECT_EQ(w.level->coincounter, 10);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(w.trigger->IsOnce);
    w.h.StepSeconds(3.5f);
    EXPECT_FALSE(w.trigger->IsOnce);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.7f);
    // The coin went inactive when it was taken, so the rest of the pass adds nothing to the count.
    EXPECT_EQ(w.level->coincounter, 10);
}
