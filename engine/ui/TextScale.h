#pragma once
// Draws every text on its object and below it `scale` times larger (a player's text-size
// setting), each in its box grown as much about its alignment point; the layout must leave room.
// Nested scales multiply.
#include "engine/core/Component.h"

class TextScale : public Component {
public:
    float scale = 1.0f;  // used when above 0
};
