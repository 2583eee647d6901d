#pragma once
// Turns its object one full turn every 2 s while enabled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameObject;

class DogRotationLevlScript : public Component {
public:
    static void Register();

    void OnEnable() override;
    void Update() override;

private:
    void StartSpin();
    Quaternion captured_;
    float elapsed_ = 0.0f;
};
