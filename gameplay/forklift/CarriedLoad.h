#pragma once
// A load that rides on the chosen train: when the level starts it is put on the train's last car
// at `offset`, so it travels with the train and is thrown off with the rest of it in a crash.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CarriedLoad : public Component {
public:
    static void Register();

    Vector3 offset{0, 2.2f, 0};

    void Start() override;
};
