#pragma once
// Which UI element a pointer is over. The topmost raycast target under the point wins: later
// root canvases (by sorting order) above earlier ones, and within a canvas later objects in the
// hierarchy above earlier ones, as they are drawn. A target is an active object with a rect and
// either an enabled graphic that is a raycast target or an enabled control; canvas groups that
// do not block raycasts hide their subtree, and a scroll view clips its content to its view.
// The control handling the hit is the nearest enabled Selectable on the target or above it. A
// target over a control hides it: a panel over buttons, or a disabled button, takes the hit and
// nothing is pressed.
#include "engine/core/Math.h"

class GameObject;
class Selectable;
class ScrollRect;

class UIRaycaster {
public:
    // The interactable Button or Slider at a canvas point, or nullptr. Canvas points are shared
    // by all canvases as long as they scale alike (the usual single reference resolution).
    static Selectable* Hit(Vector2 canvasPoint);
    // The same for a point in screen pixels (bottom-left origin), converted for each canvas.
    static Selectable* HitScreen(Vector2 screenPixel);
    // The topmost raycast target itself.
    static GameObject* HitObject(Vector2 canvasPoint);
    // The nearest enabled scroll view on or above the topmost target (for wheel and drag).
    static ScrollRect* HitScrollRect(Vector2 canvasPoint);
};
