#pragma once
// A load that rides on the chosen train's last car at `offset`. It is not part of the train: when
// the train is wrecked (its car's parts come loose) or brakes hard from above `maxSpeed` the load
// slides off, falls and lands on whatever is below it, where PropsTrigger judges the drop.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Transform;

class CarriedLoad : public Component {
public:
    static void Register();

    Vector3 offset{0, 4.85f, 0};
    float maxSpeed = 30.0f;  // track units per second
    bool released = false;

    void Start() override;
    void LateUpdate() override;
    void Release();

private:
    Ref<Transform> car_, part_;  // the car, and one of its parts: gone from it once the train breaks up
    Vector3 last_, velocity_;
    float speed_ = 0;
    bool measured_ = false;
};
