/*
 * OnEnable saves the image's colour, Update blends from it towards shineColor, and OnDisable
 * restores it.
 */
#include "engine/kits/UIShine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void UIShine::OnEnable() {
    if (Image* img = GetComponent<Image>()) {
        base_ = img->color;
        hasBase_ = true;
    }
    phase_ = 0.0f;
}

void UIShine::OnDisable() {
    if (Image* img = GetComponent<Image>(); img && hasBase_) img->color = base_;
    hasBase_ = false;
    glow_ = 0.0f;
}

void UIShine::Update() {
    Image* img = GetComponent<Image>();
    if (!img || !hasBase_) return;
    // The lower limit of 0.05 seconds avoids dividing by a zero or negative period.
    phase_ += Time::unscaledDeltaTime / (period > 0.05f ? period : 0.05f);
    phase_ -= std::floor(phase_);
    // Glow is 0 at phase 0, 1 at phase 0.5 and 0 again at phase 1, so the loop has no jump.
    glow_ = 0.5f - 0.5f * std::cos(phase_ * 6.2831853f);
    img->color = Color{base_.r + (shineColor.r - base_.r) * glow_, base_.g + (shineColor.g - base_.g) * glow_,
                       base_.b + (shineColor.b - base_.b) * glow_, base_.a};
}
