#pragma once
// The root of a UI tree. Layout is in canvas units: the reference resolution (1280 x 720) scaled
// to the window like a canvas scaler that matches width and height half and half, so the canvas
// is 1280 x 720 units at 16:9 and grows along the longer side at other aspect ratios. Canvas
// units and screen pixels both have their origin at the bottom-left, Y up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

class Canvas : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortingOrder = 0;             // higher draws (and takes pointer events) on top
    // Whether arrow keys and Tab move a focus over its controls; off for a driving HUD, whose
    // arrow keys drive.
    bool keyboardNavigation = true;

    // Screen pixels per canvas unit for a window of this size.
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
    static Vector2 SizeFor(Vector2 screen, Vector2 reference, float match);
    // The window size the canvases lay out for (Screen::width x Screen::height).
    static Vector2 ScreenSize();

    float scaleFactor() const;
    Vector2 size() const;  // canvas units covering the window
    Rect rect() const { return {0, 0, size().x, size().y}; }
    Vector2 ScreenToCanvas(Vector2 screenPixel) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    // Not nested in another canvas.
    bool isRootCanvas() const;

    // Active, enabled root canvases in draw order: by sortingOrder, then hierarchy order.
    static std::vector<Canvas*> RootCanvases();
};
