/*
 * Reads the Enemy object's position once in Start and gives it to the agent, so later movement of
 * that object does not change the destination.
 */
#include "gameplay/chase/TestingScript.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/serialization/ComponentRegistry.h"

void TestingScript::Register() { ComponentRegistry::Register<TestingScript>("TestingScript"); }

void TestingScript::Start() {
    enemy = GameObject::FindWithTag(Tags::Enemy);
    GameObject* e = enemy.get();
    if (auto* agent = GetComponent<NavMeshAgent>(); agent && e) agent->SetDestination(e->transform->position());
}
