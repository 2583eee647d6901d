#pragma once
// Shows an effect on request (an animation event or a control).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class EnableEffect : public Component {
public:
    static void Register();

    Ref<GameObject> Effect;

    void EnableFinsihEffect();
};
