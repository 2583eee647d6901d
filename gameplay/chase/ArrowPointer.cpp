/*
 * A coroutine picks the target by tag after a delay, and each physics step turns the arrow towards
 * it; with no target the arrow keeps its rotation.
 */
#include "gameplay/chase/ArrowPointer.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

namespace {
constexpr float kFindDelay = 2.0f;
}

void ArrowPointer::Register() {
    ComponentRegistry::Register<ArrowPointer>("ArrowPointer")
        .Field("isInvestigatedLevel", &ArrowPointer::isInvestigatedLevel)
        .Method("ShowPointer", &ArrowPointer::ShowPointer);
}

void ArrowPointer::Awake() { StartCoroutine(FindTarget()); }

Routine ArrowPointer::FindTarget() {
    co_await WaitForSeconds{kFindDelay};
    // The flag is read after the wait, so setting it during those 2 s still counts.
    if (isInvestigatedLevel)
        ShowPointer();
    else
        enemy = GameObject::FindWithTag(Tags::Enemy);
}

void ArrowPointer::ShowPointer() { enemy = GameObject::FindWithTag(Tags::Proof); }

void ArrowPointer::FixedUpdate() {
    if (GameObject* e = enemy.get()) transform->LookAt(e->transform->position());
}
