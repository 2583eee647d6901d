#pragma once
// Something the UI renderer draws (an image or a text) with a colour; it takes pointer hits when
// it is a raycast target.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // The alpha to draw with: the colour's, times the canvas groups above.
    float DrawAlpha() const;
};
