#pragma once
// A zone that releases flying vehicles without a cut-scene; outside the levels that keep their
// throttle (5, 6, 8, 11, 14) it also drops the throttle to 0 for 5 s, then allows up to 40.
// It acts on every entry.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class FlyingVehicleTriggerWOCutScene : public Component {
public:
    static void Register();

    std::vector<Ref<GameObject>> flyingVehicle;

    void OnTriggerEnter(Collider& other) override;
    void RestoreThrottle();
    static bool KeepsThrottle(int level);
};
