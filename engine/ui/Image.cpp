/*
 * Guards the fill amount and sizes an image to its sprite.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void Image::SetFillAmount(float amount) {
    // Tested before clamping, because NaN fails every ordered comparison; the previous fill amount
    // stays.
    if (std::isnan(amount)) {
        Debug::LogWarning("Image: ignored a fill amount that is not a number on '" +
                          (gameObject ? gameObject->name : std::string("?")) + "'");
        return;
    }
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    if (!sprite.size || !gameObject) return;
    if (auto* rt = gameObject->GetComponent<RectTransform>()) rt->sizeDelta = *sprite.size;
}
