/*
 * Converts between window pixels and canvas units and finds the top-level canvases. The scale is
 * worked out from the current window size on each call, so a resize needs no notification.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    // Written as a negation so that NaN sizes also fall back to 1.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    float m = std::isfinite(match) ? Mathf::Clamp01(match) : 0.5f;
    // Averaging in log space keeps the scale symmetric between wide and tall windows.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // A 2560 x 720 window with a 1280 x 720 reference and match 0.5 has logs 1 and 0, so the scale
    // is about 1.414 and the canvas about 1810 x 509 units.
    return std::exp2(logW + (logH - logW) * m);
}

Vector2 Canvas::SizeFor(Vector2 screen, Vector2 reference, float match) {
    float s = ScaleFactorFor(screen, reference, match);
    if (!(screen.x > 0 && screen.y > 0)) return reference;
    return screen / s;
}

Vector2 Canvas::ScreenSize() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }

float Canvas::scaleFactor() const { return ScaleFactorFor(ScreenSize(), referenceResolution, matchWidthOrHeight); }

Vector2 Canvas::size() const { return SizeFor(ScreenSize(), referenceResolution, matchWidthOrHeight); }

Vector2 Canvas::ScreenToCanvas(Vector2 p) const { return p / scaleFactor(); }

Vector2 Canvas::CanvasToScreen(Vector2 p) const { return p * scaleFactor(); }

bool Canvas::isRootCanvas() const {
    if (!transform) return true;
    for (Transform* t = transform->parent(); t; t = t->parent())
        if (t->gameObject->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order they were found in.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}
