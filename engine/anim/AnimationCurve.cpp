/*
 * Samples a curve by scanning for the first key at or after the requested time.
 */
#include "engine/anim/AnimationCurve.h"

#include <cstddef>

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe &a = keys[i - 1], &b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            // Between keys (0, 0) and (2, 10), t = 0.5 gives 2.5.
            return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}
