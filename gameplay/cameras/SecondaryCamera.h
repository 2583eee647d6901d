#pragma once
// The intro camera: for its first 6 s on screen the main controls are hidden; then they come back
// and this camera's object switches itself off.
#include "engine/core/Component.h"

class SecondaryCamera : public Component {
public:
    static void Register();
    void Awake() override;

private:
    Routine Intro();
};
