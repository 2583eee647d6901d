// What the cameras show in the shipped levels: every staged shot (intros, cut-scenes, the
// cinematic flight, the chase camera) keeps its subject in view, no camera ever looks from
// under the ground, and the station stop's camera keeps off the houses and trees around it, for
// a careful driver or one who drives flat out into a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/kits/OrbitCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/TrainCarManager.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

using namespace scene_checks;

namespace {
// Inside the view of a 16:9 picture, with a margin of a tenth of the frame.
bool InView(const Camera* cam, Vector3 world) {
    Vector3 p = cam->transform->InverseTransformPoint(world);
    if (p.z <= cam->nearClipPlane || p.z >= cam->farClipPlane) return false;
    float ty = std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) * 0.9f;
    return std::fabs(p.y / p.z) <= ty && std::fabs(p.x / p.z) <= ty * 16.0f / 9.0f;
}

float GroundUnder(Vector3 p) {
    float h = -1e9f;
    TerrainCollider::GroundHeight(p.x, p.z, h);
    return h;
}

Vector3 FrontCar() { return GameplayScene::Train()->Cars[0]->transform->position() + Vector3{0, 2, 0}; }

// The main follow camera is the driver's; any other camera drawing is a staged shot.
bool Staged(const Camera* cam) { return cam && cam->gameObject->name != "Main Camera"; }

// Every loose part (crash pieces, dropped loads) on or above the ground under it; at rest too.
void ExpectAboveTheGround(bool atRest) {
    for (GameObject* go : AllGameObjects()) {
        auto* rb = go->GetComponent<Rigidbody>();
        auto* box = go->GetComponent<BoxCollider>();
        if (!rb || rb->isKinematic || !box || box->isTrigger || !go->activeInHierarchy()) continue;
        Bounds b = box->bounds();
        EXPECT_GE(b.min().y, GroundUnder(b.center) - 0.1f) << go->path() << " at " << Time::time << " s";
        if (atRest) {
            EXPECT_LT(rb->velocity.magnitude(), 0.5f)
                << go->path() << " still moving at " << b.center.x << " " << b.center.y << " " << b.center.z << " v "
                << rb->velocity.x << " " << rb->velocity.y << " " << rb->velocity.z << " ground "
                << GroundUnder(b.center);
        }
    }
}

bool InScenery(const GameObject* go) {
    for (const Transform* t = go->transform; t; t = t->parent())
        if (t->gameObject->name == "Scenery") return true;
    return false;
}

// How near p comes to the box of any model the level is dressed with (houses, trees, rocks, hills).
float NearestDressing(Vector3 p, std::string& which) {
    float best = 1e9f;
    for (MeshRenderer* mr : MeshRenderer::all()) {
        if (!mr->gameObject->activeInHierarchy() || !InScenery(mr->gameObject)) continue;
        Vector3 half = mr->size() * 0.5f, mid = mr->center();
        Vector3 local = mr->transform->InverseTransformPoint(p) - mid;
        Vector3 inside{Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                       Mathf::Clamp(local.z, -half.z, half.z)};
        float d = (mr->transform->TransformPoint(mid + inside) - p).magnitude();
        if (d < best) best = d, which = mr->gameObject->path();
    }
    return best;
}

struct ShotLog {
    int frames = 0, subjectOut = 0;
    std::string firstOut;
    void See(const Camera* cam, Vector3 subject) {
        ++frames;
        if (InView(cam, subject)) return;
        if (!subjectOut++) firstOut = cam->gameObject->path() + " at " + std::to_string(Time::time) + " s";
    }
};
}  // namespace

TEST(StagedShots, EveryStagedShotKeepsItsSubjectInView) {
    for (int level : {1, 3, 7, 9, 12, 13, 15, 17}) {
        SCOPED_TRACE(level);
        GameplayScene s;
        ASSERT_TRUE(s.Load(level)) << s.error;
        ShotLog shots;
        bool planeAndTrain = false;
        s.Drive(20000, [&] {
            Camera* cam = Camera::main();
            if (Staged(cam)) {
                GameObject* car = cam->gameObject->name == "ChaseCamera" ? GameObject::Find("GetawayCar") : nullptr;
                shots.See(cam, car ? car->transform->position() : FrontCar());
                GameObject* plane = GameObject::Find("Plane");
                if (cam->gameObject->name == "CutSceneCamera" && plane && plane->activeInHierarchy())
                    planeAndTrain =
                        planeAndTrain || (InView(cam, plane->transform->position()) && InView(cam, FrontCar()));
            }
            return LevelWon() || LevelLost();
        });
        EXPECT_TRUE(LevelWon());
        EXPECT_GT(shots.frames, 0);
        EXPECT_EQ(shots.subjectOut, 0) << "first out of view: " << shots.firstOut;
        if (level == 7 || level == 9) {
            EXPECT_TRUE(planeAndTrain) << "the plane and the stopped train in one frame";
        }
    }
}

// Both drivers of every level: the autopilot, who wins it, and one flat out, who mostly crashes (or
// stands frozen at an arrow prompt he never answers).
TEST(StagedShots, NoCameraGoesUnderTheGroundAndNothingFallsThroughIt) {
    for (bool careful : {true, false}) {
        for (int level = 1; level <= 20; ++level) {
            SCOPED_TRACE((careful ? "autopilot, level " : "flat out, level ") + std::to_string(level));
            GameplayScene s;
            ASSERT_TRUE(s.Load(level)) << s.error;
            Autopilot pilot;
            float worst = 1e9f, nearestModel = 1e9f;
            std::string where, model;
            int after = -1;
            for (int i = 0; i < 20000 && after != 0; ++i) {
                if (careful) {
                    pilot.Drive();
                } else if (GameHandler* cab = GameHandler::Instance; cab && cab->sliderSpeed) {
                    cab->sliderSpeed->SetValue(cab->sliderSpeed->maxValue());
                    if (Up(cab->hand3) || Up(cab->hand3New)) cab->breakeDown(), cab->breakeUp();
                }
                GameplayScene::CloseStatement();
                Engine::Step(s.h.frameTime);
                // Every camera that is on, the one drawing and any other.
                for (Camera* cam : Camera::allCameras()) {
                    if (!cam->enabled() || !cam->gameObject->activeInHierarchy()) continue;
                    Vector3 p = cam->transform->position();
                    if (p.y - GroundUnder(p) < worst)
                        worst = p.y - GroundUnder(p),
                        where = cam->gameObject->path() + " at " + std::to_string(Time::time);
                    // The station stop's camera circling the train keeps well off the town around it
                    // (a house's roof 6 away fills a corner of the frame).
                    if (auto* orbit = cam->gameObject->GetComponent<OrbitCamera>();
                        orbit && orbit->enabled() && cam->gameObject->name == "Main Camera") {
                        std::string which;
                        if (float d = NearestDressing(p, which); d < nearestModel)
                            nearestModel = d, model = which + " at " + std::to_string(Time::time);
                    }
                }
                if (i % 10 == 0) ExpectAboveTheGround(false);
                // The end screens freeze the game; behind them the wreck is let fall for 10 s to its rest.
                if (after < 0 && (LevelLost() || LevelWon())) after = 600;
                if (after > 0) --after, Time::timeScale = 1;
            }
            if (careful) {
                EXPECT_TRUE(LevelWon());
            }
            EXPECT_GE(worst, 0.0f) << where;
            EXPECT_GE(nearestModel, 10.0f) << model;
            ExpectAboveTheGround(true);
        }
    }
}

// The chase camera and level 15's high camera take the cab's controls off the screen while they
// show; a level without one keeps them up.
TEST(StagedShots, IntroCamerasHideTheCabsControlsWhileTheyShow) {
    struct Case {
        int level;
        bool hidden;
    };
    for (Case c : {Case{13, true}, Case{15, true}, Case{1, false}}) {
        SCOPED_TRACE(c.level);
        GameplayScene s;
        ASSERT_TRUE(s.Load(c.level)) << s.error;
        GameObject* controls = Find("GameplayCanvas/Controls");
        ASSERT_TRUE(controls);
        GameObject* throttle = Find("GameplayCanvas/Controls/Throttle");
        ASSERT_TRUE(throttle);
        bool hiddenAt1 = false, upAt7 = false;
        s.Drive(2000, [&] {
            GameplayScene::CloseStatement();
            if (Time::time >= 1.0f && Time::time < 1.1f) hiddenAt1 = !throttle->activeInHierarchy();
            if (Time::time >= 7.0f) upAt7 = throttle->activeInHierarchy();
            return Time::time >= 7.0f;
        });
        EXPECT_EQ(hiddenAt1, c.hidden);
        EXPECT_TRUE(upAt7);
        // The rest of the canvas (read-outs, pause) stays.
        EXPECT_TRUE(Find("GameplayCanvas/ReadOuts/SpeedText")->activeInHierarchy());
    }
}
