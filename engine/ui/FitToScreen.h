#pragma once
// Keeps a panel whole in any window: scales its object down (never up) until `size`, the extent of
// what it holds in its own units (its rect when zero), fits the canvas less `margin` on each side.
// A panel stretched over its parent is grown by as much, so its backdrop still covers the window
// and what is anchored to its edges stays at the window's edges. Follows a resize in the frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FitToScreen : public Component {
public:
    Vector2 size{0, 0};
    float margin = 10.0f;

    void OnEnable() override { Update(); }
    void Update() override;
    // The scale that fits `content` into a canvas of this size.
    static float ScaleFor(Vector2 content, Vector2 canvasSize, float margin);

private:
    Vector2 baseSizeDelta_;
    bool captured_ = false;
};
