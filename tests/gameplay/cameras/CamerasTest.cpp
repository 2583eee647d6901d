// The orbit camera, the turntable, the boost pull-back, the intro camera and the cut-scene camera.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/kits/LookAtConstraint.h"
#include "engine/kits/VehicleCamera.h"
#include "gameplay/cameras/CamRotate.h"
#include "gameplay/cameras/CameraRotate.h"
#include "gameplay/cameras/CameraShake.h"
#include "gameplay/cameras/SecondaryCamera.h"
#include "tests/support/Harness.h"

// The angle is brought back by at most one full turn and then held between the limits, so inputs
// more than a turn outside can stay outside the usual range.
TEST(Cameras, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, want;
    };
    // -370 gains one turn and gives -10. -720 gains only one as well and gives -360; its limits of
    // 1000 either way keep the clamp from hiding that.
    for (Case c : {Case{-370, -80, 80, -10}, Case{370, -80, 80, 10}, Case{-720, -1000, 1000, -360},
                   Case{100, -80, 80, 80}, Case{-90, -80, 80, -80}, Case{45, -80, 80, 45}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(c.angle, c.min, c.max), c.want);
    }
}

namespace {
// Input is static and outlives a rig, so it is reset on the way in and on the way out; a held
// mouse button would otherwise reach the next test.
struct OrbitRig {
    Harness h;
    GameObject* target = GameObject::Create("target");
    CameraRotate* cam = nullptr;
    OrbitRig(float rotateOnOff = 1.0f) {
        Input::Reset();
        GameObject* go = GameObject::Create("camera");
        go->transform->SetPosition({0, 2, -5});
        // Kept inactive while the fields are filled in, so the component already has its target
        // and spin setting when activation starts it.
        go->SetActive(false);
        cam = go->AddComponent<CameraRotate>();
        cam->targetObject = target->transform;
        cam->rotateOnOff = rotateOnOff;
        go->SetActive(true);
        h.Step();
    }
    ~OrbitRig() { Input::Reset(); }
};
}  // namespace

TEST(Cameras, CameraRotateZoomStaysInItsBoundsInStepsProportionalToTheDistance) {
    OrbitRig r;
    // The camera stands about 5.39 from the origin (the root of 4 + 25), so the 5 expected here is
    // not measured from its position.
    EXPECT_FLOAT_EQ(r.cam->desiredDistance, 5.0f);
    Input::AddAxisDelta("Mouse ScrollWheel", -0.1f);  // away: 0.1 x 0.02 x 40 = 8% of the distance
    r.h.Step();
    EXPECT_NEAR(r.cam->desiredDistance, 5.0f * 1.08f, 1e-4f);
    // A full unit of scroll is ten times the delta above, so each step adds 80% of the distance:
    // 5.4, 9.72, 17.5, then the stop at 20. The remaining steps check that the bound holds.
    for (int i = 0; i < 200; ++i) {
        Input::AddAxisDelta("Mouse ScrollWheel", -1.0f);
        r.h.Step();
    }
    EXPECT_FLOAT_EQ(r.cam->desiredDistance, 20.0f);
    // Inwards each step takes off 80%: 20, 4, 0.8, then the stop at 0.6. Steps proportional to the
    // distance would never reach zero by themselves.
    for (int i = 0; i < 200; ++i) {
        Input::AddAxisDelta("Mouse ScrollWheel", 1.0f);
        r.h.Step();
    }
    EXPECT_FLOAT_EQ(r.cam->desiredDistance, 0.6f);
}

TEST(Cameras, CameraRotatePitchStopsAtItsLimitsYawDoesNotAndNoSpinWhenSwitchedOff) {
    OrbitRig r(0.0f);
    float yaw = r.cam->xDeg;
    for (int i = 0; i < 120; ++i) r.h.Step();  // idle for 2 s with the spin off
    EXPECT_FLOAT_EQ(r.cam->xDeg, yaw);
    Input::SetMouseButton(0, true);
    for (int i = 0; i < 60; ++i) {
        Input::AddAxisDelta("Mouse Y", -5.0f);  // down: the pitch climbs
        Input::AddAxisDelta("Mouse X", 5.0f);
        r.h.Step();
    }
    EXPECT_FLOAT_EQ(r.cam->yDeg, 80.0f);
    // Yaw is a running total that is not wrapped, so it can pass a full turn while pitch stays
    // pinned at 80.
    EXPECT_GT(r.cam->xDeg, 360.0f);
    for (int i = 0; i < 60; ++i) {
        Input::AddAxisDelta("Mouse Y", 5.0f);
        r.h.Step();
    }
    EXPECT_FLOAT_EQ(r.cam->yDeg, -80.0f);
    Input::SetMouseButton(0, false);
    OrbitRig spin(1.0f);
    // Read after the step in the rig's constructor, so the comparison covers just the 120 idle
    // steps that follow.
    float before = spin.cam->xDeg;
    for (int i = 0; i < 120; ++i) spin.h.Step();
    EXPECT_GT(spin.cam->xDeg, before);  // idle past 1 s: the slow spin starts
}

TEST(Cameras, CamRotatePressWithoutMovingDoesNotTurnTheTarget) {
    Harness h;
    Input::Reset();
    GameObject* target = GameObject::Create("turntable");
    auto* spin = GameObject::Create("spin")->AddComponent<CamRotate>();
    spin->target = target->transform;
    spin->speed = 0;
    // The pointer starts away from zero on purpose: a drag measured from (0, 0) would turn the
    // target by 300 / 5 = 60 degrees on the press.
    Input::SetMousePosition({300, 200});
    h.Step();
    Input::SetMouseButton(0, true);
    h.Step();  // the press frame only records the pointer
    h.Step();
    EXPECT_LT(Quaternion::Angle(target->transform->rotation(), Quaternion::identity()), 1e-3f);
    Input::SetMousePosition({350, 200});
    h.Step();
    EXPECT_NEAR(target->transform->eulerAngles().y, 10.0f, 1e-3f);  // 50 pixels / 5
    Input::Reset();
}

TEST(Cameras, CameraShakeDoesNotPushAFarCameraFurtherAndFallsBackAtSixPerSecond) {
    Harness h;
    GameObject* rig = GameObject::Create("rig");
    auto* kitCam = rig->AddComponent<VehicleCamera>();
    // Already beyond the 6 that the camera falls back to, so any push outwards during the effect
    // would show as more than 9.
    kitCam->distance = 9.0f;
    GameObject* nos = GameObject::Create("nos");
    nos->SetActive(false);
    GameObject* shakeObj = GameObject::Create("shake", rig->transform);
    GameObject::Create("air", shakeObj->transform)->SetActive(false);
    shakeObj->SetActive(false);
    auto* shake = shakeObj->AddComponent<CameraShake>();
    shake->nosEffect = nos;
    shakeObj->SetActive(true);
    EXPECT_TRUE(nos->activeSelf());
    h.StepSeconds(3.9f);
    EXPECT_FLOAT_EQ(kitCam->distance, 9.0f);
    // 4.2 s in all, so the camera has had about 0.2 s to close in, roughly 1.2 units.
    h.StepSeconds(0.2f + 0.1f);  // past 4 s: closing in at 6 a second
    EXPECT_LT(kitCam->distance, 9.0f);
    EXPECT_FALSE(nos->activeSelf());
    h.StepSeconds(1.5f);
    // From 9 to 6 takes 0.5 s at 6 a second, well inside this wait. The added term is one frame of
    // movement, allowed as slack.
    EXPECT_LE(kitCam->distance, 6.0f + 6.0f * h.frameTime);
    EXPECT_FALSE(shake->enabled());  // 1.5 s after the effect ended
    EXPECT_FALSE(shake->isOnce);
}

TEST(Cameras, SecondaryCameraHidesTheControlsForSixSecondsThenSwitchesItselfOff) {
    Harness h;
    GameObject* canvas = GameObject::Create("canvas");
    canvas->SetTag("MainCanvas");
    GameObject* controls = GameObject::Create("controls", canvas->transform);
    GameObject* cam = GameObject::Create("intro");
    cam->SetActive(false);
    cam->AddComponent<SecondaryCamera>();
    // Stopped beforehand, so the 1 read after activation can only come from the camera starting
    // the clock again.
    Time::timeScale = 0.0f;
    cam->SetActive(true);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(controls->activeSelf());
    // 5.9 s and then 6.1 s stand on either side of the six-second mark, so both an early and a
    // late return of the controls fail.
    h.StepSeconds(5.9f);
    EXPECT_FALSE(controls->activeSelf());
    h.StepSeconds(0.2f);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(cam->activeSelf());
}

TEST(Cameras, LookAtConstraintFacesTheWeightedMiddleOfItsActiveSources) {
    Harness h;
    auto* look = GameObject::Create("cam")->AddComponent<LookAtConstraint>();
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform->SetPosition({10, 0, 10});
    b->transform->SetPosition({-10, 0, 10});
    look->SetSources({{a->transform, 3.0f}, {b->transform, 1.0f}});
    h.Step();
    Vector3 f = look->transform->forward();
    // The ratio of the two components gives the direction whatever the height or length of the
    // vector.
    EXPECT_NEAR(f.x / f.z, 0.5f, 1e-3f);  // (30 - 10) / 4 = 5 across at 10 ahead
    // An inactive source drops out of the average altogether. Only b remains, at -10 across and 10
    // ahead, and its weight no longer matters.
    a->SetActive(false);
    h.Step();
    f = look->transform->forward();
    EXPECT_NEAR(f.x / f.z, -1.0f, 1e-3f);
}
