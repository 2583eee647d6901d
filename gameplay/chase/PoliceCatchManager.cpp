/*
 * Awake finds two objects by tag and starts a loop that measures, re-aims and tests for a catch
 * until `isCatch` is set.
 */
#include "gameplay/chase/PoliceCatchManager.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/serialization/ComponentRegistry.h"

namespace {
constexpr float kCatchDistance = 1.0f;
constexpr float kRetarget = 0.2f;
}  // namespace

void PoliceCatchManager::Register() {
    ComponentRegistry::Register<PoliceCatchManager>("PoliceCatchManager")
        .Field("isCatch", &PoliceCatchManager::isCatch)
        .Field("distance", &PoliceCatchManager::distance);
}

void PoliceCatchManager::Awake() {
    enemy = GameObject::FindWithTag(Tags::Enemy);
    player = GameObject::FindWithTag(Tags::PlayerPoint);
    StartCoroutine(Chase());
}

Routine PoliceCatchManager::Chase() {
    while (!isCatch && distance >= 0) {
        // The distance is measured to `enemy`, but the agent is sent to `player`, so the catch
        // depends on a different object from the one walked to.
        if (GameObject* e = enemy.get()) distance = Vector3::Distance(transform->position(), e->transform->position());
        if (GameObject* p = player.get())
            if (auto* agent = GetComponent<NavMeshAgent>()) agent->SetDestination(p->transform->position());
        // Nothing here stops the agent after a catch; it keeps the last destination it was given.
        if (distance <= kCatchDistance) isCatch = true;
        co_await WaitForSeconds{kRetarget};
    }
}
