/*
 * Runs an orbiting camera and a button-driven vehicle through 0.1 s steps and checks the yaw,
 * position, speed and volume they leave behind. Both tests create the Harness before the scene,
 * and its Step is what lets the components act, so settings and button presses go in between
 * steps.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/kits/OrbitCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/kits/VehicleUIButton.h"
#include "tests/support/Harness.h"

TEST(OrbitCamera, CirclesItsTargetWithoutJumpingWhenEnabled) {
    Harness h(0.1f);
    GameObject* point = GameObject::Create("point");
    point->transform->SetPosition({10, 0, 10});
    GameObject* cam = GameObject::Create("camera");
    cam->transform->SetPosition({10 + 20, 5, 10});  // to the right of the target
    auto* orbit = cam->AddComponent<OrbitCamera>();
    orbit->SetEnabled(false);
    orbit->target = point->transform;
    orbit->orbitSpeed = 10;
    orbit->SetEnabled(true);
    // The camera stands on the +x side of its target, which reads as yaw -90. No step has run yet,
    // so enabling alone has to work this out from the camera's position.
    EXPECT_NEAR(orbit->yaw, -90, 1e-3f);

    h.Step(1);
    Vector3 away = cam->transform->position() - point->transform->position();
    EXPECT_NEAR(away.magnitude(), orbit->distance, 1e-3f);
    EXPECT_NEAR(orbit->yaw, -89, 1e-3f);
    EXPECT_GT(away.x, 18);  // still on the right, one degree on
    Vector3 look = cam->transform->forward();
    EXPECT_NEAR(Vector3::Dot(look, away.normalized() * -1.0f), 1, 1e-4f);
    // 90 steps in all: 10 degrees a second times 0.1 s is 1 degree a step, so -90 + 90 = 0.
    h.Step(89);
    EXPECT_NEAR(orbit->yaw, 0, 1e-2f);  // now behind it
    EXPECT_LT(cam->transform->position().z, 10);
}

TEST(VehicleController, ButtonsDriveAndDisablingStops) {
    Harness h(0.1f);
    GameObject* car = GameObject::Create("car");
    auto* vehicle = car->AddComponent<VehicleController>();
    auto* gas = GameObject::Create("gas")->AddComponent<VehicleUIButton>();
    auto* brake = GameObject::Create("brake")->AddComponent<VehicleUIButton>();
    vehicle->gasButton = gas;
    vehicle->brakeButton = brake;
    auto* engine = car->AddComponent<AudioSource>();
    vehicle->engineSound = engine;

    gas->Press();
    h.Step(50);
    EXPECT_FLOAT_EQ(vehicle->speed, vehicle->maxSpeed);
    EXPECT_FLOAT_EQ(engine->volume, 1);
    EXPECT_GT(car->transform->position().z, 50);

    gas->Release();
    brake->Press();
    h.Step(20);
    EXPECT_FLOAT_EQ(vehicle->speed, 0);
    EXPECT_FLOAT_EQ(engine->volume, vehicle->idleVolume);

    // Audio off: the controller no longer touches the volume someone else set.
    vehicle->audioMode = VehicleController::AudioMode::Off;
    // The car gathers speed in the next steps, which would lift the volume above 0 if the
    // controller still wrote it.
    engine->volume = 0;
    brake->Release();
    gas->Press();
    h.Step(5);
    EXPECT_FLOAT_EQ(engine->volume, 0);

    // Gas is still held and the car is moving, so an unchanged position shows that disabling stops
    // it at once.
    vehicle->SetEnabled(false);
    Vector3 at = car->transform->position();
    h.Step(5);
    EXPECT_EQ(car->transform->position(), at);
    EXPECT_EQ(vehicle->AudioSources().size(), 1u);
}
