/*
 * Finds the tagged enemy once at the start and turns to its current position on each physics step;
 * with none found, the arrow keeps its rotation.
 */
#include "gameplay/chase/ArrowThiefPointer.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/Tags.h"

void ArrowThiefPointer::Register() { ComponentRegistry::Register<ArrowThiefPointer>("ArrowThiefPointer"); }

void ArrowThiefPointer::Start() { enemy = GameObject::FindWithTag(Tags::Enemy); }

void ArrowThiefPointer::FixedUpdate() {
    if (GameObject* e = enemy.get()) transform->LookAt(e->transform->position());
}
