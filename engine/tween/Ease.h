#pragma once
// Named eases: pure functions from progress 0..1 to eased progress, 0 at 0 and 1 at 1. Back and
// Elastic overshoot in between. The curves are the classic Penner set.
#include <string_view>

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};
// clang-format on

using EaseFunction = float (*)(float);

namespace Eases {
float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);

EaseFunction Function(Ease e);
// Progress is clamped to 0..1 first.
float Evaluate(Ease e, float t);
const char* Name(Ease e);
// "OutBack"; case, spaces, underscores and an "Ease"/"Ease." prefix are ignored ("outBack",
// "ease_out_back", "Ease.OutBack", "linear").
bool TryFromName(std::string_view name, Ease& out);
// As TryFromName; an unknown name logs a warning and gives the default ease.
Ease FromName(std::string_view name);

// The ease a tween gets when none is set.
inline Ease defaultEase = Ease::OutQuad;
}  // namespace Eases
