#pragma once
// A label. The renderer lays it out in the object's rect with the alignment.
#include <string>

#include "engine/ui/Graphic.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text();

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    // Kept on one line and drawn smaller where it is wider than its box, down to minFontSize (a
    // line read at a glance, such as an objective, at the player's largest text size).
    bool shrinkToFit = false;
    int minFontSize = 10;
    // A dark rim around the letters, in canvas units (0: none), so that a read-out over the
    // scenery stays readable on a bright sky as on dark ground.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 0.8f};
};
