#pragma once
// A place's time of day and weather: while its object is active the scene-wide look (sky, fog,
// sun, ambient light) is this one's, and what was there before comes back when it goes. A level
// carries one to be at dusk, at night or in mist, and may lay its own ground (dry grass).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Material;

class Atmosphere : public Component {
public:
    Color skyTopColor{0.33f, 0.56f, 0.86f};
    Color skyBottomColor{0.78f, 0.87f, 0.95f};
    Color fogColor{0.78f, 0.87f, 0.95f};
    float fogStartDistance = 80.0f;
    float fogEndDistance = 450.0f;
    Vector3 sunDirection{-0.4f, -0.8f, 0.45f};
    float sunIntensity = 0.75f;
    float ambientIntensity = 0.4f;
    Material* groundMaterial = nullptr;  // the scene's own ground when none

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Look {
        Color skyTop, skyBottom, fog;
        float fogStart, fogEnd;
        Vector3 sun;
        float sunIntensity, ambient;
        Material* ground;
    };
    static Look Current();
    static void Apply(const Look& l);
    Look before_{};
    bool applied_ = false;
};
