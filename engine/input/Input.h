#pragma once
// Keyboard, pointer and axes as the game reads them: a snapshot taken at the start of each frame.
// A backend (or a test, or an input script) feeds raw state between frames with the Set* calls;
// the snapshot turns it into held / went down this frame / went up this frame.
//
// Every transition a backend reports is seen by the game for exactly one frame, even a press and
// release that both arrive between two frames: the press shows this frame, the release the next.
//
// mousePosition is in screen pixels with the origin at the bottom-left of the window, Y up (the
// backend flips its top-left window coordinates). Axes "Mouse X" / "Mouse Y" / "Mouse ScrollWheel"
// are the deltas fed since the previous frame and read 0 on a frame without any. "Horizontal" and
// "Vertical" are -1, 0 or 1 from the arrows and WASD, without smoothing.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Buttons 0 (left), 1 (right), 2 (middle); other numbers read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    static int touchCount();

    // Feeding, between frames.
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 screenPixels);
    static void AddAxisDelta(std::string_view name, float delta);
    static void SetTouchCount(int count);
    // The window lost focus: every held key and button goes up (no key stays stuck down).
    static void ReleaseAll();

    // Registers the snapshot with the frame loop; idempotent. Feeding installs it too.
    static void Install();
    // Takes the snapshot; the engine calls it at the start of every frame.
    static void BeginFrame();
    // Nothing held, no pending input, axes zero.
    static void Reset();
};
