#pragma once
// A shine sweeping over a button, in the manner of 2D UI-effect packages: while enabled, the
// image on the same object pulses towards `shineColor` on real time; disabled, it takes its own
// colour back. Scenes place it disabled and the game enables it on the button to highlight.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UIShine : public Component {
public:
    Color shineColor{1.0f, 1.0f, 0.75f, 1.0f};
    float period = 1.2f;  // seconds per sweep

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    float glow() const { return glow_; }

private:
    Color base_;
    bool hasBase_ = false;
    float phase_ = 0.0f;
    float glow_ = 0.0f;
};
