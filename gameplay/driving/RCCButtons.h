#pragma once
// Lets the keyboard drive the car kit's on-screen buttons: each key pair sets a button's pressing flag.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class VehicleUIButton;

class RCCButtons : public Component {
public:
    static void Register();
    Ref<VehicleUIButton> raceButton, brakeButton, leftButton, rightButton, nitroButton;
    void Update() override;
};
