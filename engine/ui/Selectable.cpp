/*
 * Holds the press as one flag and calls PointerDown and PointerUp only when it changes, so
 * repeated Press or Release calls reach a subclass once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject);
}

Selectable::State Selectable::state() const {
    // Disabled wins over pressed: a control made non-interactable while held shows as disabled
    // although pressed_ stays set until Release.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

Color Selectable::tint() const {
    switch (state()) {
        case State::Pressed:
            return pressedColor;
        case State::Disabled:
            return disabledColor;
        case State::Normal:
            break;
    }
    return normalColor;
}

bool Selectable::Press() {
    if (!IsInteractable()) return false;
    if (pressed_) return true;
    pressed_ = true;
    PointerDown();
    return true;
}

void Selectable::Release() {
    if (!pressed_) return;
    // Cleared before the hook runs, so a PointerUp that disables the control re-enters Release
    // harmlessly.
    pressed_ = false;
    PointerUp();
}

void Selectable::OnDisable() { Release(); }
