#pragma once
// A value as a keyframed function of time: straight lines between the keys (times ascending),
// the end values held outside them. Enough for light flickers and fades.
#include <vector>

// Scene files read these records; the registrar is declared here so this folder needs no
// serialization library.
template <class S>
class RecordRegistrar;

struct Keyframe {
    float time = 0;
    float value = 0;
    static void Fields(RecordRegistrar<Keyframe>& r);
};

struct AnimationCurve {
    std::vector<Keyframe> keys;

    float Evaluate(float t) const;  // 0 without keys
    float lastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    static void Fields(RecordRegistrar<AnimationCurve>& r);
};
