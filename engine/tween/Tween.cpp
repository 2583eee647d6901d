/*
 * Builds tweens and configures them through a handle that holds just an id. Each factory packs a
 * getter and a setter into a closure for Tweens::Add, which owns the record and later runs it. The
 * chained setters look the record up by id on each call, so once the tween has ended they change
 * nothing and still return a usable handle.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
// The end value is set exactly at progress 1, whatever rounding the blend would give.
float Blend(float a, float b, float e) { return e == 1.0f ? b : a + (b - a) * e; }
Vector2 Blend(Vector2 a, Vector2 b, float e) { return {Blend(a.x, b.x, e), Blend(a.y, b.y, e)}; }
Vector3 Blend(Vector3 a, Vector3 b, float e) { return {Blend(a.x, b.x, e), Blend(a.y, b.y, e), Blend(a.z, b.z, e)}; }
::Color Blend(::Color a, ::Color b, float e) {
    // Nothing clamps here, so an overshooting ease can push a channel past its end value for a
    // while.
    return {Blend(a.r, b.r, e), Blend(a.g, b.g, e), Blend(a.b, b.b, e), Blend(a.a, b.a, e)};
}

// A tween from get() to `to`, applied through set().
template <class V, class Get, class Set>
Tween Make(const Object* target, V to, float duration, Get get, Set set) {
    // Two stages: the outer closure runs once, when the tween starts, and captures the start
    // value; the inner one runs at each step. Later loops reuse that same start value.
    auto begin = [to, get, set]() -> std::function<void(float)> {
        V from = get();
        return [from, to, set](float e) { set(Blend(from, to, e)); };
    };
    // Keep only the id, because the record is freed some time after the tween ends.
    return Tween(Tweens::Add(std::move(begin), duration, target)->id);
}

// True means the caller returns an empty handle. Its id 0 is never given to a record, so chaining
// on it does nothing.
bool Missing(const void* p, const char* what) {
    if (p) return false;
    Debug::LogWarning(std::string("Tween: ") + what + " without a target");
    return true;
}
}  // namespace

// An ended tween leaves the id map at once, so this is already false inside its own completion
// callback.
bool Tween::IsActive() const { return Tweens::Find(id_) != nullptr; }

Tween Tween::SetEase(Ease ease) const { return SetEase(Eases::Function(ease)); }

// A null function becomes Linear because the update calls the pointer without checking it.
Tween Tween::SetEase(EaseFunction ease) const {
    if (auto* r = Tweens::Find(id_)) r->ease = ease ? ease : Eases::Linear;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Once the tween has started, a delay is ignored. A negative, infinite or NaN delay counts as
    // 0, and a second call replaces the first.
    if (auto* r = Tweens::Find(id_); r && !r->started)
        r->delayLeft = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

// Read afresh each frame, so it can be switched midway; the delay runs on the same clock.
Tween Tween::SetUpdate(bool unscaledTime) const {
    if (auto* r = Tweens::Find(id_)) r->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* r = Tweens::Find(id_)) {
        // -3 becomes -1 (endless), 0 becomes 1, 4 stays 4. A Yoyo tween with an even count ends on
        // its start value.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

// Changes which object the tween dies with and is counted under, not the value it writes. Null
// detaches it.
Tween Tween::SetTarget(const Object* target) const {
    if (auto* r = Tweens::Find(id_)) r->target = target ? target->id() : ObjectId{};
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (auto* r = Tweens::Find(id_)) r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    TweenRecord* r = Tweens::Find(id_);
    if (!r) return;
    if (complete) {
        Tweens::Complete(r);
    } else {
        Tweens::Kill(r);
    }
}

// The closures hold t as a raw pointer and rely on Tweens checking the recorded target before each
// step.
Tween Tween::AnchorPos(RectTransform* t, Vector2 to, float d) {
    if (Missing(t, "AnchorPos")) return {};
    return Make(
        t, to, d, [t] { return t->anchoredPosition; }, [t](Vector2 v) { t->anchoredPosition = v; });
}

Tween Tween::SizeDelta(RectTransform* t, Vector2 to, float d) {
    if (Missing(t, "SizeDelta")) return {};
    return Make(
        t, to, d, [t] { return t->sizeDelta; }, [t](Vector2 v) { t->sizeDelta = v; });
}

Tween Tween::Scale(Transform* t, Vector3 to, float d) {
    if (Missing(t, "Scale")) return {};
    return Make(
        t, to, d, [t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; });
}

Tween Tween::Scale(Transform* t, float to, float d) { return Scale(t, Vector3{to, to, to}, d); }

Tween Tween::LocalMove(Transform* t, Vector3 to, float d) {
    if (Missing(t, "LocalMove")) return {};
    return Make(
        t, to, d, [t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; });
}

Tween Tween::Move(Transform* t, Vector3 to, float d) {
    if (Missing(t, "Move")) return {};
    return Make(
        t, to, d, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); });
}

Tween Tween::Rotate(Transform* t, Vector3 eulerTo, float d, RotateMode mode) {
    if (Missing(t, "Rotate")) return {};
    // Angles blend as plain numbers: from 0 to 720, an eased progress of 0.25 gives 180.
    if (mode == RotateMode::FastBeyond360)
        return Make(
            t, eulerTo, d, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); });
    // Only the final orientation counts here: 370 degrees about one axis is the same as 10, so
    // whole turns are lost.
    Quaternion to = Quaternion::Euler(eulerTo);
    auto begin = [t, to]() -> std::function<void(float)> {
        Quaternion from = t->localRotation;
        return [t, from, to](float e) { t->localRotation = e == 1.0f ? to : Quaternion::Slerp(from, to, e); };
    };
    return Tween(Tweens::Add(std::move(begin), d, t)->id);
}

Tween Tween::Alpha(CanvasGroup* g, float to, float d) {
    if (Missing(g, "Alpha")) return {};
    return Make(
        g, to, d, [g] { return g->alpha; }, [g](float v) { g->alpha = v; });
}

// Writes only the alpha channel, so red, green and blue can be changed by other code meanwhile.
Tween Tween::Alpha(Graphic* g, float to, float d) {
    if (Missing(g, "Alpha")) return {};
    return Make(
        g, to, d, [g] { return g->color.a; }, [g](float v) { g->color.a = v; });
}

// Writes alpha too, so it competes with an Alpha tween running on the same graphic.
Tween Tween::Color(Graphic* g, ::Color to, float d) {
    if (Missing(g, "Color")) return {};
    return Make(
        g, to, d, [g] { return g->color; }, [g](::Color v) { g->color = v; });
}

// SetFillAmount clamps, so an ease that overshoots 1 just rests at 1 until it comes back.
Tween Tween::FillAmount(Image* img, float to, float d) {
    if (Missing(img, "FillAmount")) return {};
    return Make(
        img, to, d, [img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); });
}

// The getter is called once, at the start. With no target, KillTarget cannot reach this tween.
Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
    if (!getter || !setter) {
        Debug::LogWarning("Tween: Float without a getter or setter");
        return {};
    }
    return Make(nullptr, to, d, std::move(getter), std::move(setter));
}

Tween Tween::Float(float from, float to, float d, std::function<void(float)> setter) {
    if (!setter) {
        Debug::LogWarning("Tween: Float without a setter");
        return {};
    }
    return Make(
        nullptr, to, d, [from] { return from; }, std::move(setter));
}

int Tween::KillTarget(const Object* target, bool complete) { return Tweens::KillTarget(target, complete); }

int Tween::CountTarget(const Object* target) { return Tweens::CountTarget(target); }
