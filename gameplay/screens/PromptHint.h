#pragma once
// A tutorial hint that speaks of the controls in hand: the keyboard's and the mouse's words, or the
// gamepad's while one is plugged in (KeyBindings::gamepadInUse, set by the window's pad mapper).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Text;

class PromptHint : public Component {
public:
    static void Register();

    Ref<Text> label;
    std::string keysText;
    std::string padText;

    void OnEnable() override { Update(); }
    void Update() override;
};
