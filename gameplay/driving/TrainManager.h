#pragma once
// A train: turns the throttle and the brake into one speed that every car hands to its movers,
// and keeps the cars spaced along the track.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SplineTrack;
class Slider;
class TrainCarManager;

class TrainManager : public Component {
public:
    static void Register();

    Ref<SplineTrack> Spline;
    float Speed = 0.0f;
    bool HandBrakedown = false;
    float slidervalueset = 0.0f;
    float x = 0.1f;
    float Position = 0.0f;
    float CarSize = 10.0f;
    float AxisDistance = 8.0f;
    float CarGap = 1.0f;
    float Limit = 0.2f;
    Ref<Slider> slider;
    std::vector<Ref<TrainCarManager>> Cars;
    bool isAiTrain = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void setup();
    void SliderValue(Slider* slidervalues);
    void HandBrakeDown();
    void HandBrakeUp();
    void SetSpline();
    void SetTimeScale();

    // Distance driven along the track since the scene started.
    float DistanceDriven() const;

private:
    Routine WaitForTrack();
    void CorrectCarSpacing();
    float distanceDriven_ = 0.0f;
};
