#pragma once
// A waypoint of the cinematic camera: on reaching it the camera walks on to the next one over the
// navigation mesh, or hides at the last.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class CamWayPointController : public Component {
public:
    static void Register();

    Ref<GameObject> nextDestinationPoint;
    bool isLastDestination = false;
    Ref<GameObject> cinematicCamera;  // state, found by its tag

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
