#pragma once
// Animates a screen element's appearance each time it is enabled: slides its anchored position,
// fades its image in, tweens its colour and scales it up (optionally a pop: grow, then shrink
// back), on real time by default so it plays while the game is paused. It can replay every
// `RepeatingTime` seconds and hide an object a while after enabling.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

class GameObject;
class Image;
class RectTransform;
class Text;

class UIAnimator : public Component {
public:
    static void Register();

    bool MoveInX = false;
    float StartX = 0, EndX = 0;
    Ease XEasy = Ease::Linear;
    bool MoveInY = false;
    float StartY = 0, EndY = 0;
    Ease YEasy = Ease::Linear;

    bool ScaleXY = false;
    float StartScale = 0.0f, EndScale = 1.0f;
    Ease ScaleEase = Ease::InOutBounce;
    float ScaleTime = 0.5f;
    bool PopingEffect = false;

    bool DoFade = false;
    float StartAlpha = 0.0f;
    Ease AlphaEase = Ease::Linear;

    bool DoColorTween = false;
    Color StartColor{1, 1, 1, 0};
    Color EndColor{1, 1, 1, 1};
    float DoColorTime = 1.0f;
    Ease ColorEase = Ease::Linear;

    bool isImage = true;
    bool isText = false;

    float time = 1.0f;
    float delay = 0.0f;
    bool IgnoreTimescale = true;

    bool StartOnEnable = true;
    bool Repeating = false;
    float RepeatingTime = 5.0f;

    bool DisableOnComplete = false;
    float DisableAfter = 0.0f;
    Ref<GameObject> DisableObject;

    void OnEnable() override;
    void OnDisable() override;

    void RepeatMethod();
    void DisableThisAfter();
    void MoveXInOut(bool status);
    void OnCompleteFade() {}
    Routine DoAnimate();

private:
    Image* image_ = nullptr;
    Text* text_ = nullptr;
    RectTransform* rect_ = nullptr;
};
