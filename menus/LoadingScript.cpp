/*
 * Awake queues False through Invoke; False is also bound by name, so a direct call hides the
 * object without waiting.
 */
#include "menus/LoadingScript.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

void LoadingScript::Register() {
    ComponentRegistry::Register<LoadingScript>("LoadingScript")
        .Field("time", &LoadingScript::time)
        .Method("False", &LoadingScript::False);
}

void LoadingScript::Awake() { Invoke(&LoadingScript::False, time); }

void LoadingScript::False() { gameObject->SetActive(false); }
