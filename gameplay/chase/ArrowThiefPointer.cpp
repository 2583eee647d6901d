/*
 * Looks up the object tagged Enemy once at the start and turns towards it in each physics step;
 * without one, the arrow keeps its rotation.
 */
#include "gameplay/chase/ArrowThiefPointer.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

void ArrowThiefPointer::Register() { ComponentRegistry::Register<ArrowThiefPointer>("ArrowThiefPointer"); }

void ArrowThiefPointer::Start() { enemy = GameObject::FindWithTag(Tags::Enemy); }

void ArrowThiefPointer::FixedUpdate() {
    if (GameObject* e = enemy.get()) transform->LookAt(e->transform->position());
}
