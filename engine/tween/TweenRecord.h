#pragma once
// The state of one running tween, owned by Tweens. Game code holds a Tween handle instead.
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

enum class LoopType { Restart, Yoyo };

struct TweenRecord {
    uint32_t id = 0;
    ObjectId target;  // when set, the tween dies with this object
    float duration = 0.0f;
    double delayLeft = 0.0;
    double elapsed = 0.0;  // within the current loop
    EaseFunction ease = nullptr;
    bool unscaled = false;
    int loops = 1;  // -1 repeats for ever
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    // Reads the start value when the tween starts (after its delay) and returns the function
    // that applies an eased progress (0 = start value, 1 = end value exactly).
    std::function<std::function<void(float)>()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    int createdFrame = 0;
    bool started = false;
    bool dead = false;
};
