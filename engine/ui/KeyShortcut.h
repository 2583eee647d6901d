#pragma once
// A keyboard shortcut for the control on the same object: a key clicks a button, holds it while
// down, or moves a slider while held. It acts only while its control is shown and interactable, so
// keys never work a hidden control.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/KeyCode.h"

class KeyShortcut : public Component {
public:
    enum class Mode { Click, Hold, SliderUp, SliderDown };

    KeyCode key = KeyCode::None;
    KeyCode altKey = KeyCode::None;
    // The remappable action these keys serve: its binding, when there is one, replaces them.
    std::string action;
    Mode mode = Mode::Click;
    float rate = 20.0f;  // slider units per real second while held
    // Only while nothing covers the control (a dialog over a screen takes its keys), so one
    // back key can sit on the back button of every screen.
    bool onlyWhenOnTop = false;

    void Update() override;
    void OnDisable() override;

    // One key press is one action: a click by a key this frame uses the key up, so a control shown
    // by that click (a dialog's next panel) or the focused control does not take it too.
    static void Use(KeyCode key);
    static bool Used(KeyCode key);
    // The keys in force: the action's binding when it has one, else key and altKey.
    KeyBindings::Binding Keys() const;

private:
    bool Down() const;
    bool WentDown() const;
    bool WentUp() const;
    bool holding_ = false;
    static inline KeyCode usedKey_ = KeyCode::None;
    static inline int usedFrame_ = -1;
};
