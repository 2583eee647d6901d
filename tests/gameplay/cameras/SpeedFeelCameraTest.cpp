// The follow camera's feel of speed: a wider view and a sway that grow with the speed, a dip under
// braking, all on top of the rig's own placement and never followed by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/spline/SmoothFollow.h"
#include "gameplay/cameras/SpeedFeelCamera.h"
#include "gameplay/driving/TrainManager.h"
#include "tests/support/Harness.h"

namespace {
// Two rigs on one target: a plain one, and one with the feel; the difference is the feel's own.
struct FeelRig {
    Harness h;
    TrainManager* train = nullptr;
    GameObject* plain = nullptr;
    GameObject* felt = nullptr;
    FeelRig() {
        GameObject* t = GameObject::Create("train");
        train = t->AddComponent<TrainManager>();
        train->isAiTrain = true;  // its speed is the test's
        GameObject* target = GameObject::Create("anchor");
        target->transform->SetPosition({0, 2, 0});
        plain = Rig("plain", target);
        felt = Rig("felt", target);
        felt->AddComponent<SpeedFeelCamera>()->train = train;
        h.Step();
    }
    GameObject* Rig(const char* name, GameObject* target) {
        GameObject* go = GameObject::Create(name);
        go->transform->SetPosition({0, 7, -20});
        go->AddComponent<Camera>()->fieldOfView = 60;
        go->AddComponent<SmoothFollow>()->target = target->transform;
        return go;
    }
    float Fov() const { return felt->GetComponent<Camera>()->fieldOfView; }
    float Smear() const { return felt->GetComponent<Camera>()->motionSmear; }
    float Apart() const { return (felt->transform->position() - plain->transform->position()).magnitude(); }
    // The largest gap between the rigs over `seconds` at `speed`.
    float Sway(float speed, float seconds) {
        train->Speed = speed;
        float most = 0;
        for (float t = 0; t < seconds; t += h.frameTime) h.Step(), most = std::max(most, Apart());
        return most;
    }
};
}  // namespace

TEST(SpeedFeelCamera, TheViewWidensAndSwaysMoreTheFasterTheTrainGoes) {
    FeelRig rig;
    EXPECT_LT(rig.Sway(0, 3), 1e-4f);
    EXPECT_NEAR(rig.Fov(), 60.0f, 0.01f);
    EXPECT_EQ(rig.Smear(), 0.0f);
    float slow = rig.Sway(20, 4);
    float slowFov = rig.Fov(), slowSmear = rig.Smear();
    float fast = rig.Sway(60, 4);
    EXPECT_GT(slowFov, 62.0f);
    EXPECT_NEAR(rig.Fov(), 74.0f, 0.1f);
    // The renderer is told how fast the ground runs past: the sleepers blur more at speed.
    EXPECT_GT(slowSmear, 0.2f);
    EXPECT_GT(rig.Smear(), slowSmear + 0.2f);
    EXPECT_GT(slow, 0.01f);
    EXPECT_GT(fast, slow * 2);
    EXPECT_LT(fast, 0.3f);  // a sway, not a shake
    // Back at rest the view is the rig's own again: nothing of the sway was followed.
    EXPECT_LT(rig.Sway(0, 5), 0.5f);
    EXPECT_LT(rig.Apart(), 2e-3f);
    EXPECT_NEAR(rig.Fov(), 60.0f, 0.05f);
    EXPECT_EQ(rig.Smear(), 0.0f);
}

TEST(SpeedFeelCamera, BrakingDipsTheViewAndAStandingTrainLiftsItBack) {
    FeelRig rig;
    rig.Sway(40, 2);
    float level = rig.felt->transform->forward().y;
    for (int i = 0; i < 60; ++i) rig.train->Speed -= 8.0f * rig.h.frameTime, rig.h.Step();
    float braking = rig.felt->transform->forward().y;
    EXPECT_LT(braking, level - 0.02f);  // looking lower: the weight goes forward
    rig.Sway(rig.train->Speed, 3);
    EXPECT_NEAR(rig.felt->transform->forward().y, level, 0.01f);
}
