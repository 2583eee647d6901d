/*
 * Works out canvas geometry on demand by climbing the parents: FrameOf asks ParentFrame for the
 * frame above, which calls FrameOf again until a canvas or the top of the hierarchy ends the
 * climb. On the way back each level lays out its rect with GetRect and folds its localScale into
 * offset and scale. The public canvas queries then read parts of the resulting Frame, and nothing
 * is cached between calls.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {
// How an object's own layout space maps onto the canvas: canvas = offset + scale * local.
struct Frame {
    Rect local;  // the object's rect in the space it shares with its siblings
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
    Vector2 parentScale{1, 1};
};

// Serves as the parent rect where no canvas is found above, so such an object still gets a layout.
Rect DefaultCanvasRect() {
    Vector2 s = Canvas::SizeFor(Canvas::ScreenSize(), {1280, 720}, 0.5f);
    return {0, 0, s.x, s.y};
}

Frame FrameOf(const RectTransform* rt, int depth);

// The frame of the nearest layout parent: a RectTransform or a canvas above the object.
Frame ParentFrame(const GameObject* go, int depth) {
    for (Transform* t = go->transform->parent(); t; t = t->parent()) {
        // RectTransform is tested before Canvas, so a nested canvas that has both is laid out and
        // scaled like any other rect. Objects with neither are passed over.
        if (auto* prt = t->gameObject->GetComponent<RectTransform>()) return FrameOf(prt, depth + 1);
        if (auto* c = t->gameObject->GetComponent<Canvas>()) return {c->rect()};
    }
    return {DefaultCanvasRect()};
}

Frame FrameOf(const RectTransform* rt, int depth) {
    const GameObject* go = rt->gameObject;
    if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) return {c->rect()};
    // Hierarchies are shallow; the bound only guards against a corrupt parent chain.
    Frame parent = depth < 256 ? ParentFrame(go, depth) : Frame{DefaultCanvasRect()};
    Frame f;
    f.local = rt->GetRect(parent.local);
    Vector2 pivotPoint{f.local.x + f.local.width * rt->pivot.x, f.local.y + f.local.height * rt->pivot.y};
    Vector3 s = rt->transform ? rt->transform->localScale : Vector3::one();
    f.parentScale = parent.scale;
    // The offset keeps the pivot still while the rest scales around it. Under an unscaled parent,
    // a pivot at 100 with scale 0.5 gives offset 50: local 100 maps to 50 + 0.5 * 100 = 100, and
    // local 200 to 150.
    f.offset = {parent.offset.x + parent.scale.x * pivotPoint.x * (1 - s.x),
                parent.offset.y + parent.scale.y * pivotPoint.y * (1 - s.y)};
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    return f;
}
}  // namespace

Rect RectTransform::GetRect(const Rect& p) const {
    float ax0 = p.x + p.width * anchorMin.x, ax1 = p.x + p.width * anchorMax.x;
    float ay0 = p.y + p.height * anchorMin.y, ay1 = p.y + p.height * anchorMax.y;
    float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
    Vector2 offset = anchoredPosition;
    if (transform) offset += Vector2{transform->localPosition.x, transform->localPosition.y};
    // px and py are where the pivot lands; the rect is then hung around it. In a parent 400 wide
    // at x 0, anchors 0 and 1, sizeDelta -20 and pivot 0.5 give w = 380, px = 200 and a left edge
    // at 10.
    float px = ax0 + (ax1 - ax0) * pivot.x + offset.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + offset.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::CanvasRect() const {
    if (!gameObject) return GetRect(DefaultCanvasRect());
    Frame f = FrameOf(this, 0);
    // MinMax sorts the corners, so a negative scale still gives a rect of positive size.
    return Rect::MinMax(f.offset.x + f.scale.x * f.local.x, f.offset.y + f.scale.y * f.local.y,
                        f.offset.x + f.scale.x * f.local.xMax(), f.offset.y + f.scale.y * f.local.yMax());
}

Vector2 RectTransform::CanvasScale() const { return gameObject ? FrameOf(this, 0).scale : Vector2::one(); }

Vector2 RectTransform::ParentCanvasScale() const { return gameObject ? FrameOf(this, 0).parentScale : Vector2::one(); }

Canvas* RectTransform::canvas() const {
    if (!gameObject) return nullptr;
    Canvas* found = nullptr;
    for (Transform* t = transform; t; t = t->parent())
        if (auto* c = t->gameObject->GetComponent<Canvas>()) found = c;
    return found;
}
