#pragma once
// The player's input as the game takes it, free of any window system: keys go to the input
// model, pointer presses onto the UI (a press on a button holds it until the pointer goes up, and
// a release over it clicks; a press on a slider drags its value; a drag or the wheel over a scroll
// view scrolls it). The desktop front end translates SDL events into these calls; a replay makes
// the same calls from a recording. With a recording attached, every call is written into it.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"

class InputRecording;
class Selectable;
class ScrollRect;

class InputFeed {
public:
    // Screen pixels with the origin at the bottom-left.
    void Key(KeyCode key, bool down);
    void PointerDown(int button, Vector2 screen);
    void PointerMove(Vector2 screen, Vector2 delta);
    void PointerUp(int button, Vector2 screen);
    void Wheel(float notches, Vector2 screen);
    // The window lost focus: nothing stays held.
    void LostFocus();

    Selectable* pressed() const;
    void Record(InputRecording* recording) { recording_ = recording; }

private:
    // A full-screen ad or the consent dialog covers the game: it takes no input.
    bool Blocked();
    bool blocked_ = false;
    Ref<Selectable> pressed_;
    Ref<ScrollRect> dragging_;
    InputRecording* recording_ = nullptr;
};
