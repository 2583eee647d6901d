#pragma once
// A push button. A backend turns a pointer press on it into Press, the release into Release,
// and a release over the same button into Click.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class Button : public Selectable {
public:
    Event<> onClick;
    Event<> onPointerDown;  // for press-and-hold controls
    Event<> onPointerUp;

    // Raises onClick when the button is interactable and active; returns whether it did.
    bool Click();

protected:
    void PointerDown() override;
    void PointerUp() override;
};
