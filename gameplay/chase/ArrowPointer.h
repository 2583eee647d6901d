#pragma once
// An arrow that, after 2 s, keeps pointing at the fleeing character or, in an investigation, at
// the evidence.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class ArrowPointer : public Component {
public:
    static void Register();

    Ref<GameObject> enemy;
    bool isInvestigatedLevel = false;

    void Awake() override;
    void FixedUpdate() override;
    void ShowPointer();

private:
    Routine FindTarget();
};
