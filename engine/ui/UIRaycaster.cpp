/*
 * Finds what lies under a point by walking the root canvases with one shared best slot, where each
 * later match overwrites the earlier. HitObject returns that target; Hit, HitScreen and
 * HitScrollRect then climb from it to the nearest enabled component of their kind.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {
bool IsTarget(const GameObject* go) {
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return true;
    for (Selectable* s : go->GetComponents<Selectable>())
        if (s->enabled()) return true;
    return false;
}

// Depth first in draw order; the last target containing the point is the topmost.
void Walk(GameObject* go, Vector2 p, const Rect* clip, GameObject*& best) {
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    // Failing this test rules out only this object, so children reaching outside its rect can
    // still be hit.
    if (rt && IsTarget(go) && (!clip || clip->Contains(p)) && CanvasGroup::BlocksRaycastsAt(go) &&
        rt->CanvasRect().Contains(p))
        best = go;
    Rect inner;
    const Rect* childClip = clip;
    if (auto* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
        // Nested views narrow the clip: x 0 to 100 inside 50 to 200 leaves 50 to 100. The view's
        // own object was tested against the outer clip.
        inner = clip ? Rect::Intersect(*clip, scroll->ViewRect()) : scroll->ViewRect();
        childClip = &inner;
    }
    for (Transform* child : go->transform->children()) Walk(child->gameObject, p, childClip, best);
}

template <class ToCanvas>
GameObject* Topmost(ToCanvas toCanvas) {
    GameObject* best = nullptr;
    for (Canvas* c : Canvas::RootCanvases()) Walk(c->gameObject, toCanvas(c), nullptr, best);
    return best;
}

template <class T>
T* NearestEnabledAbove(GameObject* go) {
    // A miss arrives as a null go and falls straight through to nullptr.
    for (Transform* t = go ? go->transform : nullptr; t; t = t->parent())
        for (T* c : t->gameObject->GetComponents<T>())
            if (c->enabled()) return c;
    return nullptr;
}

Selectable* Handler(GameObject* top) {
    Selectable* s = NearestEnabledAbove<Selectable>(top);
    // A nearest control that is not interactable ends the search; a usable one further up is not
    // tried.
    return s && s->IsInteractable() ? s : nullptr;
}
}  // namespace

Selectable* UIRaycaster::Hit(Vector2 p) { return Handler(HitObject(p)); }

Selectable* UIRaycaster::HitScreen(Vector2 screen) {
    return Handler(Topmost([screen](Canvas* c) { return c->ScreenToCanvas(screen); }));
}

GameObject* UIRaycaster::HitObject(Vector2 p) {
    return Topmost([p](Canvas*) { return p; });
}

ScrollRect* UIRaycaster::HitScrollRect(Vector2 p) { return NearestEnabledAbove<ScrollRect>(HitObject(p)); }
