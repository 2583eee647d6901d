/*
 * Leads a cinematic camera along a chain of trigger volumes: when the tagged camera enters one,
 * its agent is sent to the next point, or the camera is switched off at the last. Start must find
 * the camera first, since without it the trigger does nothing.
 */
#include "gameplay/cameras/CamWayPointController.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"

void CamWayPointController::Register() {
    ComponentRegistry::Register<CamWayPointController>("CamWayPointController")
        .Field("nextDestinationPoint", &CamWayPointController::nextDestinationPoint)
        .Field("isLastDestination", &CamWayPointController::isLastDestination);
}

void CamWayPointController::Start() { cinematicCamera = GameObject::FindWithTag(Tags::CinematicCam); }

void CamWayPointController::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag(Tags::CinematicCam)) return;
    GameObject* cam = cinematicCamera.get();
    if (!cam) return;
    // Checked before the destination, so the last point needs no nextDestinationPoint.
    if (isLastDestination) {
        cam->SetActive(false);
        return;
    }
    if (auto* agent = cam->GetComponent<NavMeshAgent>(); agent && nextDestinationPoint)
        agent->SetDestination(nextDestinationPoint->transform->position());
}
