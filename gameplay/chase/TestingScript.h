#pragma once
// Sends its agent once to where the fleeing character stands at the start.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class TestingScript : public Component {
public:
    static void Register();

    Ref<GameObject> enemy;

    void Start() override;
};
