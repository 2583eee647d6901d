/*
 * Plays a configurable entrance animation on a screen element. OnEnable caches the components and
 * can schedule a play, a repeat and a delayed hide. DoAnimate stops running tweens, puts the
 * element in its start state, waits out the delay and then starts the chosen tweens side by side.
 * MoveXInOut is a separate horizontal slide, run on request in either direction.
 */
#include "menus/UIAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void UIAnimator::Register() {
    using U = UIAnimator;
    ComponentRegistry::Register<U>("UIAnimator")
        .Field("MoveInX", &U::MoveInX)
        .Field("StartX", &U::StartX)
        .Field("EndX", &U::EndX)
        .Field("XEasy", &U::XEasy)
        .Field("MoveInY", &U::MoveInY)
        .Field("StartY", &U::StartY)
        .Field("EndY", &U::EndY)
        .Field("YEasy", &U::YEasy)
        .Field("ScaleXY", &U::ScaleXY)
        .Field("StartScale", &U::StartScale)
        .Field("EndScale", &U::EndScale)
        .Field("ScaleEase", &U::ScaleEase)
        .Field("ScaleTime", &U::ScaleTime)
        .Field("PopingEffect", &U::PopingEffect)
        .Field("DoFade", &U::DoFade)
        .Field("StartAlpha", &U::StartAlpha)
        .Field("AlphaEase", &U::AlphaEase)
        .Field("DoColorTween", &U::DoColorTween)
        .Field("StartColor", &U::StartColor)
        .Field("EndColor", &U::EndColor)
        .Field("DoColorTime", &U::DoColorTime)
        .Field("ColorEase", &U::ColorEase)
        .Field("isImage", &U::isImage)
        .Field("isText", &U::isText)
        .Field("time", &U::time)
        .Field("delay", &U::delay)
        .Field("IgnoreTimescale", &U::IgnoreTimescale)
        .Field("StartOnEnable", &U::StartOnEnable)
        .Field("Repeating", &U::Repeating)
        .Field("RepeatingTime", &U::RepeatingTime)
        .Field("DisableOnComplete", &U::DisableOnComplete)
        .Field("DisableAfter", &U::DisableAfter)
        .Field("DisableObject", &U::DisableObject)
        .Method("RepeatMethod", &U::RepeatMethod)
        .Method("DisableThisAfter", &U::DisableThisAfter)
        .Method("MoveXInOut", &U::MoveXInOut);
}

void UIAnimator::OnEnable() {
    // isImage and isText choose what the colour tween touches; a component left null here is
    // skipped later.
    image_ = isImage ? GetComponent<Image>() : nullptr;
    text_ = isText ? GetComponent<Text>() : nullptr;
    rect_ = GetComponent<RectTransform>();
    if (StartOnEnable) StartCoroutine(DoAnimate());
    // The first repeat comes one full period after enabling: with StartOnEnable and 5 s, plays
    // begin at 0, 5 and 10 s.
    if (Repeating) InvokeRepeating(&UIAnimator::RepeatMethod, RepeatingTime, RepeatingTime);
    // The countdown runs from enabling, not from the end of the animation, so DisableAfter must
    // cover delay plus play time if the whole animation is to be seen.
    if (DisableOnComplete) Invoke(&UIAnimator::DisableThisAfter, DisableAfter);
}

void UIAnimator::OnDisable() {
    // Stops a play that is still in its delay, which would otherwise go on to start tweens. Tweens
    // already running are dealt with by the next DoAnimate.
    StopAllCoroutines();
    CancelInvoke();
}

void UIAnimator::RepeatMethod() { StartCoroutine(DoAnimate()); }

void UIAnimator::DisableThisAfter() {
    if (DisableObject) DisableObject->SetActive(false);
}

Routine UIAnimator::DoAnimate() {
    // The fade works on the image even when the colour tween is for the text only.
    Image* fadeImage = GetComponent<Image>();
    // A replay starts over: the tweens of the last play stop where they are.
    if (rect_) Tween::KillTarget(rect_);
    if (fadeImage) Tween::KillTarget(fadeImage);
    if (text_) Tween::KillTarget(text_);
    // The scale tweens run on the transform, so they need a stop of their own.
    Tween::KillTarget(transform);
    // The start state is set before the delay, so the element waits there instead of showing at
    // its final place first. Only the axes being animated are written; the other keeps its layout
    // value.
    if (rect_) {
        if (MoveInX && MoveInY)
            rect_->anchoredPosition = {StartX, StartY};
        else if (MoveInX)
            rect_->anchoredPosition.x = StartX;
        else if (MoveInY)
            rect_->anchoredPosition.y = StartY;
    }
    if (DoFade && fadeImage) fadeImage->SetAlpha(StartAlpha);
    if (DoColorTween) {
        if (image_) image_->color = StartColor;
        if (text_) text_->color = StartColor;
    }
    if (ScaleXY) transform->localScale = Vector3{StartScale, StartScale, StartScale};

    // The delay passes in real time even when IgnoreTimescale is off; that flag governs only the
    // tweens.
    co_await WaitForSecondsRealtime{delay};

    const bool real = IgnoreTimescale;
    if (rect_) {
        RectTransform* r = rect_;
        // A move on both axes is one tween and takes YEasy; XEasy counts only when X moves alone.
        if (MoveInX && MoveInY) {
            Tween::AnchorPos(r, {EndX, EndY}, time).SetEase(YEasy).SetUpdate(real);
        } else if (MoveInX) {
            // Tweening one component leaves y free. SetTarget ties the tween to the rect, which is
            // how KillTarget finds it on a replay.
            Tween::Float([r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, EndX, time)
                .SetTarget(r)
                .SetEase(XEasy)
                .SetUpdate(real);
        } else if (MoveInY) {
            Tween::Float([r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; }, EndY, time)
                .SetTarget(r)
                .SetEase(YEasy)
                .SetUpdate(real);
        }
    }
    // The fade takes half of `time` and ends at full alpha: with a time of 1 it is done after 0.5
    // s.
    if (DoFade && fadeImage)
        Tween::Alpha(fadeImage, 1.0f, time * 0.5f).SetEase(AlphaEase).SetUpdate(real).OnComplete([this] {
            OnCompleteFade();
        });
    if (DoColorTween) {
        if (image_) Tween::Color(image_, EndColor, DoColorTime).SetEase(ColorEase).SetUpdate(real);
        if (text_) Tween::Color(text_, EndColor, DoColorTime).SetEase(ColorEase).SetUpdate(real);
    }
    if (ScaleXY) {
        Transform* t = transform;
        // A pop splits ScaleTime in two: 0.5 gives 0.25 s to EndScale and 0.25 s back to
        // StartScale. The way back is created when the first half completes, so the two never
        // compete, and it captures copies because this routine's locals may be gone by then.
        if (PopingEffect) {
            const float back = StartScale, half = ScaleTime * 0.5f;
            Tween::Scale(t, EndScale, half).SetEase(ScaleEase).SetUpdate(real).OnComplete([t, back, half, real] {
                Tween::Scale(t, back, half).SetEase(Eases::defaultEase).SetUpdate(real);
            });
        } else {
            Tween::Scale(t, EndScale, ScaleTime).SetEase(ScaleEase).SetUpdate(real);
        }
    }
}

void UIAnimator::MoveXInOut(bool status) {
    // This can be called before OnEnable has cached the rect.
    if (!rect_) rect_ = GetComponent<RectTransform>();
    RectTransform* r = rect_;
    if (!r) return;
    // With StartX -500 and EndX 0, true slides from -500 to 0 and false from 0 to -500. The
    // element jumps to the starting side first; the delay and XEasy play no part.
    const float from = status ? StartX : EndX, to = status ? EndX : StartX;
    r->anchoredPosition.x = from;
    Tween::Float([r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, to, time)
        .SetTarget(r)
        .SetUpdate(IgnoreTimescale);
}
