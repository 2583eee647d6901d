/*
 * Raises the button's events; here only clicks depend on being interactable.
 */
#include "engine/ui/Button.h"

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::PointerDown() { onPointerDown.Invoke(); }

void Button::PointerUp() { onPointerUp.Invoke(); }
