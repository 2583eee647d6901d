#pragma once
// A handle to a running tween: a value moving from its current state to a target over a
// duration, shaped by an ease. Made by the helpers below and configured by chaining:
//   Tween::AnchorPos(panel, {0, 0}, 0.4f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(...);
// The start value is read when the tween starts (after its delay). A handle to a finished or
// killed tween is inert. Tweens made by the helpers die with their target object; Float tweens
// have none unless SetTarget gives them one.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRecord.h"

class Object;
class RectTransform;
class Transform;
class CanvasGroup;
class Graphic;
class Image;

enum class RotateMode {
    Fast,           // the shortest way round, overshooting eases clamped
    FastBeyond360,  // Euler angles interpolated as numbers, so 0 -> 720 turns twice
};

class Tween {
public:
    Tween() = default;
    explicit Tween(uint32_t id) : id_(id) {}

    uint32_t id() const { return id_; }
    // Still running (not complete and not killed).
    bool IsActive() const;

    Tween SetEase(Ease ease) const;
    Tween SetEase(EaseFunction ease) const;
    Tween SetDelay(float seconds) const;
    // true: runs on real time, also while the time scale is 0.
    Tween SetUpdate(bool unscaledTime) const;
    // loops -1 repeats for ever (no completion); Yoyo plays every other loop backwards.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetTarget(const Object* target) const;
    // Called once, after the end value is applied. Not called when killed or its target dies.
    Tween OnComplete(std::function<void()> callback) const;
    // Stops the tween where it is; with complete, jumps to the end and calls OnComplete.
    void Kill(bool complete = false) const;

    static Tween AnchorPos(RectTransform* target, Vector2 to, float duration);
    static Tween SizeDelta(RectTransform* target, Vector2 to, float duration);
    static Tween Scale(Transform* target, Vector3 to, float duration);
    static Tween Scale(Transform* target, float to, float duration);
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    static Tween Move(Transform* target, Vector3 worldTo, float duration);
    // To local Euler angles.
    static Tween Rotate(Transform* target, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Alpha(CanvasGroup* target, float to, float duration);
    static Tween Alpha(Graphic* target, float to, float duration);
    static Tween Color(Graphic* target, ::Color to, float duration);
    static Tween FillAmount(Image* target, float to, float duration);
    // Any float: from the getter's value when it starts, or from a fixed value.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);

    // Kills every tween of the target; returns how many there were.
    static int KillTarget(const Object* target, bool complete = false);
    static int CountTarget(const Object* target);

private:
    uint32_t id_ = 0;
};
