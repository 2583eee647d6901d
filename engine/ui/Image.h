#pragma once
// A sprite (or a plain colour when it has none), optionally drawn partly filled: a Filled image
// shows fillAmount of itself, growing from fillOrigin.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number is ignored with a warning.
    void SetFillAmount(float amount);
    // Sizes the rect to the sprite's pixel size, when the sprite has one.
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;
};
