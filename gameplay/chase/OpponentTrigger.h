#pragma once
// An opponent vehicle: it stops being driven at the finish (once) and lights its boost flames when
// it takes a boost pick-up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class OpponentTrigger : public Component {
public:
    static void Register();

    Ref<GameObject> blueNos, yellowNos;
    bool IsOnce = true;

    void OnTriggerEnter(Collider& other) override;
};
