#pragma once
// Runs every tween once per frame, after Update, on scaled or real time. Tweens whose target has
// been destroyed are dropped without touching it and without their completion callback. A tween
// made during a frame first moves on the next frame, so it lasts its full duration from then.
#include <cstdint>
#include <functional>

class Object;
struct TweenRecord;

class Tweens {
public:
    // Registers the update with the frame loop; idempotent. Making a tween installs it too.
    static void Install();
    // Moves every tween on; the engine calls it after Update with the frame's times.
    static void Update(float scaledDelta, float unscaledDelta);
    // Tweens still running.
    static int ActiveCount();
    // Drops every tween without callbacks.
    static void Clear();

    // For Tween: a new running tween, and the record behind a handle (nullptr once it is over).
    static TweenRecord* Add(std::function<std::function<void(float)>()> begin, float duration, const Object* target);
    static TweenRecord* Find(uint32_t id);
    static int KillTarget(const Object* target, bool complete);
    static int CountTarget(const Object* target);
    // Stops a tween where it is, without its completion callback.
    static void Kill(TweenRecord* r);
    // Finishes a tween at once: end value, then its completion callback.
    static void Complete(TweenRecord* r);
};
