/*
 * Awake starts one coroutine, which waits once and then switches children on.
 */
#include "gameplay/scenery/ActiveAfterEnable.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

namespace {
constexpr float kDelay = 20.0f;
}

void ActiveAfterEnable::Register() { ComponentRegistry::Register<ActiveAfterEnable>("ActiveAfterEnable"); }

void ActiveAfterEnable::Awake() { StartCoroutine(ShowLater()); }

Routine ActiveAfterEnable::ShowLater() {
    co_await WaitForSeconds{kDelay};
    const int n = transform->childCount();
    // With 4 children, indices 0 to 2 are shown; with one or none the loop does nothing.
    for (int i = 0; i < n - 1; ++i) transform->GetChild(i)->gameObject->SetActive(true);
}
