/*
 * When an object tagged Police enters, its agent is disabled so it no longer steers, and its
 * animator gets `val` 1. Either component may be absent; the other is still handled.
 */
#include "gameplay/chase/PoliceManReached.h"

#include "common/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"

void PoliceManReached::Register() { ComponentRegistry::Register<PoliceManReached>("PoliceManReached"); }

void PoliceManReached::OnTriggerEnter(Collider& other) {
    GameObject* police = other.gameObject;
    if (!police->CompareTag(Tags::Police)) return;
    if (auto* agent = police->GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* anim = police->GetComponent<Animator>()) anim->SetInteger("val", 1);
}
