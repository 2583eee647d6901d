#pragma once
// A station's stop zone: names the object the station shows when the train stops in it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class StopZone : public Component {
public:
    static void Register();

    Ref<GameObject> arrival;
};
