#pragma once
// A zone that stops a pursuer: it stands still and plays its caught pose.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class PoliceManReached : public Component {
public:
    static void Register();

    void OnTriggerEnter(Collider& other) override;
};
