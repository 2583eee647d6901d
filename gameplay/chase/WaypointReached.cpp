/*
 * When an object tagged Enemy enters, the agent of the character found in Start is given the next
 * point's position as its destination.
 */
#include "gameplay/chase/WaypointReached.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"

void WaypointReached::Register() {
    ComponentRegistry::Register<WaypointReached>("WaypointReached")
        .Field("nextDestination", &WaypointReached::nextDestination);
}

void WaypointReached::Start() { enemy = GameObject::FindWithTag(Tags::Enemy); }

void WaypointReached::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag(Tags::Enemy)) return;
    GameObject* e = enemy.get();
    auto* agent = e ? e->GetComponent<NavMeshAgent>() : nullptr;
    // Leaving `nextDestination` empty makes this the end of the route: the agent keeps the
    // destination it already has.
    if (agent && nextDestination) agent->SetDestination(nextDestination->transform->position());
}
