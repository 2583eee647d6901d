#pragma once
// A waypoint of a fleeing character: reaching it sends the character on to the next one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class WaypointReached : public Component {
public:
    static void Register();

    Ref<GameObject> nextDestination;
    Ref<GameObject> enemy;  // found by its tag

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
