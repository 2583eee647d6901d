#pragma once
// The feel of speed and weight on the follow camera: the field of view widens as the train speeds
// up, the view sways and bobs with the rail joints more the faster it goes, and it dips as the
// train brakes (and lifts as it pulls away). It only adds to the follow rig's placement: what it
// added is taken off again before the rig runs, so the rig never follows its own sway.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Camera;
class SmoothFollow;
class TrainManager;

class SpeedFeelCamera : public Component {
public:
    static void Register();

    Ref<TrainManager> train;        // found from the level controller at start when not set
    float fullSpeed = 60.0f;        // the throttle's top: full effect
    float fieldOfViewGain = 14.0f;  // degrees added at full speed
    float swayHeight = 0.14f;       // bob at full speed
    float swaySide = 0.10f;         // side to side at full speed
    float swayRoll = 0.9f;          // degrees at full speed
    float railLength = 12.5f;       // between joints, for the bob's rhythm
    float weightPitch = 0.35f;      // degrees of dip per unit/s² of braking
    float maxPitch = 3.0f;
    float response = 3.0f;  // per second: how quickly the effects follow the speed

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Camera* camera_ = nullptr;
    SmoothFollow* follow_ = nullptr;
    float baseFov_ = 0.0f;
    float level_ = 0.0f;  // 0 at rest .. 1 at full speed, eased
    float pitch_ = 0.0f;  // eased dip, degrees
    float lastSpeed_ = 0.0f;
    Vector3 offset_;
    Vector3 placed_;  // where the camera was left with the sway, to know it has not moved since
    bool applied_ = false;
};
