#pragma once
// A gang member whose animation stops after a while: the figure freezes in its pose.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class GangThief : public Component {
public:
    static void Register();

    float time = 1.0f;

    void Awake() override;

private:
    Routine Freeze();
};
