#include "engine/ui/PortraitLayout.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void PortraitLayout::Update() {
    auto* rt = GetComponent<RectTransform>();
    const bool portrait = Screen::height > Screen::width;
    if (!rt || portrait == moved_) return;
    rt->anchoredPosition += portrait ? offset : Vector2{-offset.x, -offset.y};
    moved_ = portrait;
}
