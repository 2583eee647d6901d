/*
 * Works out the train's speed and keeps its cars evenly spaced. setup collects the child cars and
 * lines them up behind Position; it runs in Awake, again once the track is ready, and when
 * LevelManger assigns a track. Update eases Speed toward slidervalueset, and the cars copy Speed
 * to their movers, which do the actual moving. LateUpdate then corrects gaps that have drifted.
 */
#include "gameplay/driving/TrainManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"
#include "engine/ui/Slider.h"
#include "gameplay/FloatText.h"
#include "gameplay/driving/TrainCarManager.h"

void TrainManager::Register() {
    ComponentRegistry::Register<TrainManager>("TrainManager")
        .Field("Spline", &TrainManager::Spline)
        .Field("Speed", &TrainManager::Speed)
        .Field("HandBrakedown", &TrainManager::HandBrakedown)
        .Field("slidervalueset", &TrainManager::slidervalueset)
        .Field("x", &TrainManager::x)
        .Field("Position", &TrainManager::Position)
        .Field("CarSize", &TrainManager::CarSize)
        .Field("AxisDistance", &TrainManager::AxisDistance)
        .Field("CarGap", &TrainManager::CarGap)
        .Field("Limit", &TrainManager::Limit)
        .Field("slider", &TrainManager::slider)
        .Field("Cars", &TrainManager::Cars)
        .Field("isAiTrain", &TrainManager::isAiTrain)
        .Method("setup", &TrainManager::setup)
        .Method("HandBrakeDown", &TrainManager::HandBrakeDown)
        .Method("HandBrakeUp", &TrainManager::HandBrakeUp)
        .Method("SetSpline", &TrainManager::SetSpline)
        .Method("SetTimeScale", &TrainManager::SetTimeScale);
}

void TrainManager::Awake() {
    // x is the rate at which Speed approaches its target; the brake raises it to 0.8 and its
    // release restores 0.1.
    x = 0.1f;
    setup();
}

void TrainManager::Start() { StartCoroutine(WaitForTrack()); }

Routine TrainManager::WaitForTrack() {
    while (!Spline || !Spline->IsInitialized()) co_await NextFrame{};
    // Repeats the call from Awake, when the track may have been absent or not yet initialized.
    setup();
}

void TrainManager::setup() {
    Cars.clear();
    for (TrainCarManager* car : gameObject->GetComponentsInChildren<TrainCarManager>(true)) Cars.push_back(car);
    // Positions are car centres, counted back from the front of the train. With Position 100,
    // CarSize 10 and CarGap 1 the cars stand at 95, 84 and 73.
    float pos = Position - CarSize / 2.0f;
    for (auto& car : Cars) {
        car->setup();
        car->SetPosition(pos);
        pos -= CarSize + CarGap;
    }
}

void TrainManager::SliderValue(Slider* slidervalues) {
    if (slidervalues) slidervalueset = slidervalues->value();
}

void TrainManager::HandBrakeDown() {
    x = 0.8f;
    HandBrakedown = true;
}

void TrainManager::HandBrakeUp() {
    x = 0.1f;
    HandBrakedown = false;
}

void TrainManager::SetSpline() {}

void TrainManager::SetTimeScale() {
    SceneManager::LoadScene(0);
    Debug::Log("TimeScale is " + FloatText(Time::timeScale));
}

void TrainManager::Update() {
    // An AI train keeps the Speed it was given, ignores throttle and brake, and adds nothing to
    // the distance driven.
    if (isAiTrain) return;
    if (HandBrakedown) {
        // The brake takes 0.2 off per frame, whatever the frame time.
        if (slider) slider->SetValue(slider->value() - 0.2f);
        // The target is lowered apart from the slider, so the brake also works without one; both
        // stop at 0.
        slidervalueset -= 0.2f;
        if (slider && slider->value() <= 0) slider->SetValue(0);
        if (slidervalueset <= 0) slidervalueset = 0;
    }
    float target = slidervalueset;
    // The clamp keeps a long frame from overshooting the target. From Speed 10 toward 20 with x at
    // 0.1, a frame of 0.02 seconds gives t = 0.002 and a Speed of 10.02.
    float t = Mathf::Clamp01(x * Time::deltaTime);
    Speed += (target - Speed) * t;
    distanceDriven_ += Speed * Time::deltaTime;
}

void TrainManager::LateUpdate() { CorrectCarSpacing(); }

void TrainManager::CorrectCarSpacing() {
    if (!Spline || !Spline->IsInitialized() || Cars.size() < 2) return;
    TrainCarManager* first = Cars.front();
    TrainCarManager* last = Cars.back();
    if (!first || !last || !first->FrontAxis || !last->BackAxis) return;
    // The cars' positions are comparable only on one track, so correction pauses while the train
    // spans two tracks or its front has the smaller fraction.
    if (first->FrontAxis->track.get() != last->BackAxis->track.get()) return;
    if (first->FrontAxis->fraction() <= last->BackAxis->fraction()) return;
    // Front to back, so a corrected car is seen by the one behind it.
    for (size_t i = 0; i + 1 < Cars.size(); ++i) {
        TrainCarManager* ahead = Cars[i];
        TrainCarManager* behind = Cars[i + 1];
        if (!ahead || !behind) continue;
        // Positive when the gap is too wide: cars at 100 and 88 with CarSize 10 and CarGap 1 give
        // 1, and the rear car moves to 89. Differences below Limit are left alone, which avoids
        // constant small shifts.
        float delta = ahead->Position() - behind->Position() - CarSize - CarGap;
        if (std::fabs(delta) >= Limit) behind->SetPosition(behind->Position() + delta);
    }
}

float TrainManager::DistanceDriven() const { return distanceDriven_; }
