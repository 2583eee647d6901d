#pragma once
// A tutorial hint that speaks of the controls in hand: the keyboard's and the mouse's words, or the
// gamepad's while one is plugged in (KeyBindings::gamepadInUse, set by the window's pad mapper).
// Its texts name actions in braces ("Hold {brake} to brake"), filled in with the keys bound to
// them now, so a remapped key shows in the hint at once.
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

    // Each "{action}" replaced by the action's keys ("W / Up"), or with `pad` its pad button where
    // the pad names one; a brace that names no action stays as written.
    static std::string Words(const std::string& text, bool pad = false);
};
