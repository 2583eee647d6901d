#pragma once
// A scroll view: the content rect slides inside the viewport (or the scroll rect's own rect).
// Normalised positions run 0..1: horizontally 0 shows the content's left edge, 1 its right edge;
// vertically 0 its bottom, 1 its top. Setting a position moves the content at once; positions
// are kept as set, and read back as set, even when the content fits and cannot move.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

class RectTransform;

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;  // whether dragging scrolls along the axis; setters work regardless
    bool vertical = true;
    Event<Vector2> onValueChanged;

    float horizontalNormalizedPosition() const { return position_.x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float v);
    Vector2 normalizedPosition() const { return position_; }
    void SetNormalizedPosition(Vector2 p);

    // A drag or wheel moved the content by this many canvas units (along the enabled axes).
    void ScrollBy(Vector2 canvasDelta);
    // The visible area on the canvas.
    Rect ViewRect() const;
    // Places the content for the current position.
    void Apply();

    void OnEnable() override { Apply(); }

private:
    Vector2 position_{0.0f, 1.0f};
};
