/*
 * Computes easing curves from a progress t and translates between the Ease enum, the curve
 * functions and their names. Function, Name and TryFromName share one table indexed by the enum
 * value. Evaluate is the guarded way in, limiting t to 0..1 before the call, whereas a function
 * called directly gets t as it is.
 */
#include "engine/tween/Ease.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace {
constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
// InPow turned half round: for n = 2 and t = 0.25 it gives 1 - 0.75² = 0.4375.
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5. For n = 3 the first tends to 4 * 0.125 =
    // 0.5 and the second starts at 1 - 1/2.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}
// Rounding, or a t outside 0..1, can make the argument negative; it then counts as 0 instead of
// giving NaN.
float Root(float v) { return std::sqrt(v > 0.0f ? v : 0.0f); }

struct Entry {
    const char* name;
    EaseFunction fn;
};
const Entry kTable[] = {
    {"Linear", Eases::Linear},           {"InSine", Eases::InSine},
    {"OutSine", Eases::OutSine},         {"InOutSine", Eases::InOutSine},
    {"InQuad", Eases::InQuad},           {"OutQuad", Eases::OutQuad},
    {"InOutQuad", Eases::InOutQuad},     {"InCubic", Eases::InCubic},
    {"OutCubic", Eases::OutCubic},       {"InOutCubic", Eases::InOutCubic},
    {"InQuart", Eases::InQuart},         {"OutQuart", Eases::OutQuart},
    {"InOutQuart", Eases::InOutQuart},   {"InQuint", Eases::InQuint},
    {"OutQuint", Eases::OutQuint},       {"InOutQuint", Eases::InOutQuint},
    {"InExpo", Eases::InExpo},           {"OutExpo", Eases::OutExpo},
    {"InOutExpo", Eases::InOutExpo},     {"InCirc", Eases::InCirc},
    {"OutCirc", Eases::OutCirc},         {"InOutCirc", Eases::InOutCirc},
    {"InBack", Eases::InBack},           {"OutBack", Eases::OutBack},
    {"InOutBack", Eases::InOutBack},     {"InElastic", Eases::InElastic},
    {"OutElastic", Eases::OutElastic},   {"InOutElastic", Eases::InOutElastic},
    {"InBounce", Eases::InBounce},       {"OutBounce", Eases::OutBounce},
    {"InOutBounce", Eases::InOutBounce},
};
// Checks only the number of entries. Their order must follow the enum too, since a swapped pair
// would compile and select the wrong curve.
static_assert(std::size(kTable) == static_cast<size_t>(Ease::Count));

// Makes spellings comparable: "In-Out_Quad" becomes "inoutquad". The cast to unsigned char is
// needed because tolower is undefined for other negative values.
std::string Normalize(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '_' && c != '-' && c != '.')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

namespace Eases {
float Linear(float t) { return t; }

float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }

float InQuad(float t) { return InPow(t, 2); }
float OutQuad(float t) { return OutPow(t, 2); }
float InOutQuad(float t) { return InOutPow(t, 2); }
float InCubic(float t) { return InPow(t, 3); }
float OutCubic(float t) { return OutPow(t, 3); }
float InOutCubic(float t) { return InOutPow(t, 3); }
float InQuart(float t) { return InPow(t, 4); }
float OutQuart(float t) { return OutPow(t, 4); }
float InOutQuart(float t) { return InOutPow(t, 4); }
float InQuint(float t) { return InPow(t, 5); }
float OutQuint(float t) { return OutPow(t, 5); }
float InOutQuint(float t) { return InOutPow(t, 5); }

// The exponential curves only approach their ends, so the ends are set exactly.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
// Without the special case the curve would stop at 1 - 2^-10, about 0.999.
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Both halves give 0.5 in the middle, where each power is 2^0 = 1.
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) { return 1.0f - Root(1.0f - t * t); }
float OutCirc(float t) { return Root(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - Root(1.0f - 4.0f * t * t)) / 2.0f
                    : (Root(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
}

float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
// Equals 1 - InBack(1 - t). It overshoots its target: t = 0.5 gives about 1.088, and InBack dips
// to about -0.088 there, so users must accept values outside 0..1.
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    }
    float u = 2.0f * t - 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    // The formula alone would end at about 1.0005, as the oscillation has not quite died out.
    if (t >= 1.0f) return 1.0f;
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    // At t = 0.5 the sine is -1, so both branches give 0.5 and the halves join.
    return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

float OutBounce(float t) {
    // n is d squared, so the first arc reaches exactly 1 at t = 1/d. Each later arc is the same
    // parabola, shifted and raised to start and end at 1, with low points at 0.75, 0.9375 and
    // 0.984375.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
    // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

EaseFunction Function(Ease e) {
    int i = static_cast<int>(e);
    // A value outside the enum, such as a bad cast from data, falls back to Linear instead of
    // reading past the table.
    return i >= 0 && i < static_cast<int>(Ease::Count) ? kTable[i].fn : Linear;
}

// NaN is replaced before the clamp and counts as the start of the curve.
float Evaluate(Ease e, float t) { return Function(e)(std::isnan(t) ? 0.0f : Mathf::Clamp01(t)); }

const char* Name(Ease e) {
    int i = static_cast<int>(e);
    return i >= 0 && i < static_cast<int>(Ease::Count) ? kTable[i].name : "Linear";
}

bool TryFromName(std::string_view name, Ease& out) {
    std::string n = Normalize(name);
    // The second pass retries without a leading "ease": "easeOutQuad" fails as "easeoutquad" and
    // then matches as "outquad". On failure `out` is left untouched.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < static_cast<int>(Ease::Count); ++i)
            if (Normalize(kTable[i].name) == n) {
                out = static_cast<Ease>(i);
                return true;
            }
        if (n.rfind("ease", 0) != 0) break;
        n.erase(0, 4);
    }
    return false;
}

Ease FromName(std::string_view name) {
    // Needs no initial value, as it is read only after TryFromName has returned true and so has
    // set it.
    Ease e;
    if (TryFromName(name, e)) return e;
    Debug::LogWarning("Tween: unknown ease \"" + std::string(name) + "\", using " + Name(defaultEase));
    return defaultEase;
}
}  // namespace Eases
