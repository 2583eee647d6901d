#pragma once
// Stages the chase for the driver: the getaway car keeps `lead` units ahead of the chosen train's
// front along the road beside the line (its gas follows the gap), so the cab sees it race, wait
// at the roadblock and get away; past `releaseAt` it runs on at full gas to the road's end. When
// the train's front passes `sceneFrom`, the square's scene (`scene`) is shown: its own 20 s wait
// then starts the thief's run as the train comes up to the square.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class ChasePacer : public Component {
public:
    static void Register();

    float lead = 30.0f;
    float releaseAt = 1100.0f;  // world z
    Ref<GameObject> scene;
    float sceneFrom = 760.0f;  // world z the train's front passes

    void Update() override;
    // How far the car is ahead of the train's front (negative: behind), for the HUD and tests.
    float gap() const { return gap_; }

private:
    float gap_ = 0;
};
