#pragma once
// A small driving world built in code: a straight track, a train of N cars (body and two bogie
// movers each), the throttle slider bound to the train, and the preference store in memory.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"
#include "tests/support/Harness.h"

struct DrivingWorld {
    Harness h;
    SplineTrack* track = nullptr;
    TrainManager* train = nullptr;
    Slider* throttle = nullptr;
    std::vector<TrainCarManager*> cars;

    static SplineTrack* MakeTrack(const char* name, std::vector<Vector3> points) {
        GameObject* go = GameObject::Create(name);
        auto* t = go->AddComponent<SplineTrack>();
        t->SetPoints(std::move(points));
        return t;
    }

    static SplineMover* MakeMover(GameObject* go) {
        auto* m = go->AddComponent<SplineMover>();
        return m;
    }

    // Builds the train the way a scene load does: every object first, then Awake/OnEnable.
    TrainManager* MakeTrain(SplineTrack* on, int carCount, float position, const char* name = "train") {
        Engine::loading = true;
        GameObject* trainObj = GameObject::Create(name);
        auto* tm = trainObj->AddComponent<TrainManager>();
        tm->Spline = on;
        tm->Position = position;
        for (int i = 0; i < carCount; ++i) {
            GameObject* carObj = GameObject::Create("car" + std::to_string(i), trainObj->transform);
            auto* car = carObj->AddComponent<TrainCarManager>();
            car->Waggon = MakeMover(carObj);
            car->FrontAxis = MakeMover(GameObject::Create("front", carObj->transform));
            car->BackAxis = MakeMover(GameObject::Create("back", carObj->transform));
        }
        Engine::loading = false;
        trainObj->ActivateLoaded();
        return tm;
    }

    explicit DrivingWorld(int carCount = 3, float position = 100.0f) {
        PlayerPrefs::DeleteAll();
        track = MakeTrack("track", {{0, 0, 0}, {0, 0, 500}, {0, 0, 1000}, {0, 0, 1500}});
        GameObject* sliderObj = GameObject::Create("throttle");
        throttle = sliderObj->AddComponent<Slider>();
        throttle->SetMaxValue(60);
        train = MakeTrain(track, carCount, position);
        train->slider = throttle;
        // The scene binds the throttle's change event to the cab, which hands the slider to the train.
        throttle->onValueChanged.AddListener([this](float) { train->SliderValue(throttle); });
        for (auto& c : train->Cars) cars.push_back(c);
    }
};
