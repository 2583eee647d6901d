#pragma once
// An arrow that keeps pointing at the fleeing character.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class ArrowThiefPointer : public Component {
public:
    static void Register();

    Ref<GameObject> enemy;

    void Start() override;
    void FixedUpdate() override;
};
