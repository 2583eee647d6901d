#pragma once
// A value between minValue and maxValue. Setting the value clamps it (and rounds it with
// wholeNumbers) and raises onValueChanged only when the stored value actually changes; changing
// either bound re-clamps the value the same way. The fill and handle rects follow the value so
// the renderer just draws them.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    // 0 at minValue, 1 at maxValue (0 when the bounds are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    // A pointer pressed or dragged at this canvas point: the value follows it along the slider's
    // rect. False when the slider is not interactable.
    bool SetValueFromPoint(Vector2 canvasPoint);
    // Places the fill and handle rects for the current value.
    void UpdateVisuals();

    void OnEnable() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_ = false;
};
