#pragma once
// SDL events into the game's input feed (app/play/InputFeed: keys to the input model, pointer
// presses onto the UI). Keys go as they are; which key works which control is the game's business.
#include "app/play/InputFeed.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

union SDL_Event;
class Selectable;

class InputMapper {
public:
    // Into the run's feed (recorded when the run records), or a feed of its own.
    explicit InputMapper(InputFeed* feed = nullptr);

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
    InputFeed own_;
    InputFeed* feed_;
};
