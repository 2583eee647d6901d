#pragma once
// SDL events into the engine's input model, and pointer presses onto the UI: a press on a button
// holds it until the pointer goes up (a release over it clicks), a press on a slider drags its
// value, a drag or the wheel over a scroll view scrolls it. Keys go to Input as they are; which key
// works which control is the game's business.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"

union SDL_Event;
class Selectable;
class ScrollRect;

class InputMapper {
public:
    // windowHeight is in pixels of the picture; scale turns window coordinates into those pixels
    // (above 1 on high-density displays).
    void Handle(const SDL_Event& e, int pictureHeight, float scaleX = 1.0f, float scaleY = 1.0f);

    // The same without SDL, in screen pixels with the origin at the bottom-left.
    void PointerDown(int button, Vector2 screen);
    void PointerMove(Vector2 screen, Vector2 delta);
    void PointerUp(int button, Vector2 screen);
    void Wheel(float notches, Vector2 screen);
    // The window lost focus: nothing stays held.
    void LostFocus();

    Selectable* pressed() const;
    static KeyCode MapKey(int sdlKeycode);

private:
    Ref<Selectable> pressed_;
    Ref<ScrollRect> dragging_;
};
