#pragma once
// An image asset by name; the renderer looks it up. The size, when known, is in pixels.
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct Sprite {
    std::string name;
    std::optional<Vector2> size;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};
