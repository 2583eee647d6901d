#pragma once
// A forklift's forks: they rise while the lift lever (the seventh control slider) is pushed up
// past 0.4 and sink while it is pulled below -0.4, between -0.1 and 0.1 of local height.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class Transform;

class ForkLifter : public Component {
public:
    static void Register();

    Ref<Transform> FrontLifter;
    Ref<GameObject> slider;
    bool ispark = false;

    void Awake() override;
    void Update() override;
    void OnTriggerExit(Collider& other) override;
};
