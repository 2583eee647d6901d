#pragma once
// A point light: lights what lies within `range` of it and shows as a glow when `drawHalo` is on
// (lamps, beacons, fires). Intensity 0 or a disabled component gives no light.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Light : public Component {
public:
    Light();
    ~Light() override;

    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    bool drawHalo = true;

    // Every live light, enabled or not.
    static const std::vector<Light*>& allLights();
};
