/*
 * Routes each change of position through SetNormalizedPosition, which rejects NaN, clamps, stores,
 * moves the content and raises the event last, so listeners see the content already placed. Apply
 * measures where the content is now and shifts it by the difference, so calling it again with
 * nothing changed moves nothing. ScrollBy converts a canvas distance into a change of position
 * first.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, position_.y}); }

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({position_.x, v}); }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    if (std::isnan(p.x) || std::isnan(p.y)) {
        Debug::LogWarning("ScrollRect: ignored a position that is not a number on '" +
                          (gameObject ? gameObject->name : std::string("?")) + "'");
        return;
    }
    Vector2 clamped{Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
    bool changed = clamped != position_;
    position_ = clamped;
    // Placed even when unchanged: the content may have grown since.
    Apply();
    if (changed) onValueChanged.Invoke(position_);
}

Rect ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v->CanvasRect();
    if (auto* own = gameObject ? gameObject->GetComponent<RectTransform>() : nullptr) return own->CanvasRect();
    return {};
}

void ScrollRect::Apply() {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = ViewRect();
    Rect r = c->CanvasRect();
    Vector2 overflow{r.width - view.width, r.height - view.height};
    Vector2 shift;
    // With a view at x 0, 100 wide, and content 300 wide, the overflow is 200 and position 0.5
    // wants the left edge at -100; content now at -40 gets a shift of -60. An axis on which the
    // content fits is not shifted.
    if (overflow.x > 0) shift.x = view.x - overflow.x * position_.x - r.x;
    if (overflow.y > 0) shift.y = view.y - overflow.y * position_.y - r.y;
    // The shift is in canvas units but anchoredPosition is in the parent's, hence the division; a
    // zero scale is skipped because it cannot be divided by.
    Vector2 k = c->ParentCanvasScale();
    if (k.x != 0) c->anchoredPosition.x += shift.x / k.x;
    if (k.y != 0) c->anchoredPosition.y += shift.y / k.y;
}

void ScrollRect::ScrollBy(Vector2 d) {
    RectTransform* c = content.get();
    if (!c || std::isnan(d.x) || std::isnan(d.y)) return;
    Rect view = ViewRect();
    Rect r = c->CanvasRect();
    Vector2 p = position_;
    // Content following the pointer to the right reveals its left part: the position falls.
    if (horizontal && r.width > view.width) p.x -= d.x / (r.width - view.width);
    if (vertical && r.height > view.height) p.y -= d.y / (r.height - view.height);
    SetNormalizedPosition(p);
}
