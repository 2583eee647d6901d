#pragma once
// Demo: a delayed call, a routine that reports where things are, and a button pressed from code
// whose scene binding reverses a spinner.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Button;

class DemoNarrator : public Component {
public:
    Ref<GameObject> watched;
    Ref<Button> button;
    float delay = 1.0f;
    int reports = 3;
    float reportInterval = 1.0f;

    void Start() override;
    void Announce();

private:
    Routine Report();
};
