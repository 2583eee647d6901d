#pragma once
// Turns wheels, rotors and fans about their own axes; several flags add up, opposite ones cancel.
#include "engine/core/Component.h"

class RotateTyres : public Component {
public:
    static void Register();

    float speed = 360.0f;  // degrees per second
    bool ForwardX = false, ForwardY = false, ForwardZ = false;
    bool ReverseX = false, ReverseY = false, ReverseZ = false;

    void Update() override;
};
