#pragma once
// Layout of a UI object inside its parent, in canvas units (Y up), as anchors, pivot, position
// and size. The object's Transform adds to it: localScale scales around the pivot (children
// included) and localPosition x/y is an extra offset, so a transform tween moves or pops UI too.
// Rotation is left to the renderer; layout and hit tests ignore it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;     // pivot relative to the anchors' reference point
    Vector2 sizeDelta{100, 100};  // size beyond the span between the anchors

    // The rect within a parent whose rect is parentRect, before any scale.
    Rect GetRect(const Rect& parentRect) const;
    // The rect on the canvas, with every scale from the canvas down.
    Rect CanvasRect() const;
    // Canvas units per unit of this object's own layout (its parents' scales and its own).
    Vector2 CanvasScale() const;
    // The same for the space it is laid out in (its parents' scales only).
    Vector2 ParentCanvasScale() const;
    // The root canvas above (or on) this object, or nullptr.
    Canvas* canvas() const;

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent exactly.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};
