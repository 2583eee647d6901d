/*
 * Both overloads end in GameObject::SetActive, so a component takes its whole object along.
 */
#include "common/Show.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

void Show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void Show(Component* c, bool shown) {
    if (c) c->gameObject->SetActive(shown);
}
