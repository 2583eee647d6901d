#pragma once
// Lets a control or an animation event pick the character animation by number.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class PlayerAnimationController : public Component {
public:
    static void Register();

    void PlayAnimation(int animValue);
};
