#pragma once
// A second place for an element in a window taller than wide (a phone held upright, a tall
// window): its anchored position moves by `offset` and its size grows by `grow` there, and both go
// back in a wide window. Follows a resize in the frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PortraitLayout : public Component {
public:
    Vector2 offset{0, 0};
    Vector2 grow{0, 0};

    void OnEnable() override { Update(); }
    void Update() override;

private:
    bool moved_ = false;
};
