#include "engine/ui/FitToScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

float FitToScreen::ScaleFor(Vector2 content, Vector2 canvasSize, float margin) {
    float s = 1.0f;
    if (content.x > 0) s = std::min(s, (canvasSize.x - 2 * margin) / content.x);
    if (content.y > 0) s = std::min(s, (canvasSize.y - 2 * margin) / content.y);
    return std::max(s, 0.05f);
}

void FitToScreen::Update() {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    if (!captured_) baseSizeDelta_ = rt->sizeDelta, captured_ = true;
    const Vector3 was = transform->localScale;
    // The rect at the designed size and scale 1, in the object's own units.
    rt->sizeDelta = baseSizeDelta_;
    transform->localScale = Vector3::one();
    const Vector2 parentScale = rt->ParentCanvasScale();
    const Rect r = rt->CanvasRect();
    const Vector2 own{r.width / std::max(parentScale.x, 1e-4f), r.height / std::max(parentScale.y, 1e-4f)};
    const Vector2 content{size.x > 0 ? size.x : own.x, size.y > 0 ? size.y : own.y};
    const Vector2 room{canvas->size().x / std::max(parentScale.x, 1e-4f),
                       canvas->size().y / std::max(parentScale.y, 1e-4f)};
    const float s = ScaleFor(content, room, margin);
    // Stretched along an axis: as much larger as it is scaled down, so it still spans the parent.
    if (rt->anchorMin.x != rt->anchorMax.x) rt->sizeDelta.x = own.x / s - (own.x - baseSizeDelta_.x);
    if (rt->anchorMin.y != rt->anchorMax.y) rt->sizeDelta.y = own.y / s - (own.y - baseSizeDelta_.y);
    transform->localScale = {s, s, was.z};
}
