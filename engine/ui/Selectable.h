#pragma once
// A control the pointer can press (buttons, sliders). The backend or a test calls Press and
// Release; a control only takes a press while it is interactable, enabled, active in the
// hierarchy and under no canvas group that forbids interaction.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Selectable : public Component {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    // The tint the renderer multiplies the control's graphic by in each state.
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    bool IsInteractable() const;
    State state() const;
    Color tint() const;
    bool isPressed() const { return pressed_; }

    // A pointer went down on the control. False (and nothing happens) when it is not interactable.
    bool Press();
    // The pointer that pressed it went up (wherever it is). Does nothing when not pressed.
    void Release();

    // A control switched off while held lets go, so press-and-hold controls never stick.
    void OnDisable() override;

protected:
    virtual void PointerDown() {}
    virtual void PointerUp() {}

private:
    bool pressed_ = false;
};
