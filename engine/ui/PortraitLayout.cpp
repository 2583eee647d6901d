/*
 * Adds offset and grow once when the window turns portrait and subtracts them when it turns back,
 * with moved_ recording which state is applied.
 */
#include "engine/ui/PortraitLayout.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void PortraitLayout::Update() {
    auto* rt = GetComponent<RectTransform>();
    const bool portrait = Screen::height > Screen::width;
    if (!rt || portrait == moved_) return;
    const float sign = portrait ? 1.0f : -1.0f;
    rt->anchoredPosition += offset * sign;
    rt->sizeDelta += grow * sign;
    moved_ = portrait;
}
