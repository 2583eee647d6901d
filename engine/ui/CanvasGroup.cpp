#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace {
// Calls fn for each enabled group from the object up, stopping after a group that ignores its
// parents or when fn returns false.
template <class Fn>
void ForGroups(const GameObject* go, Fn fn) {
    for (Transform* t = go ? go->transform : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1.0f;
    ForGroups(go, [&](CanvasGroup* g) {
        a *= std::isnan(g->alpha) ? 1.0f : Mathf::Clamp01(g->alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](CanvasGroup* g) { return ok = g->interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](CanvasGroup* g) { return ok = g->blocksRaycasts; });
    return ok;
}
