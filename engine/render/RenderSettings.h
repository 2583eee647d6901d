#pragma once
// Scene-wide look: sky, fog, ground and the sun. A scene or level file sets these; Reset puts the
// defaults back (a clear day on grass).
#include "engine/core/Math.h"

class Material;

class RenderSettings {
public:
    static inline Color skyTopColor{0.33f, 0.56f, 0.86f};
    static inline Color skyBottomColor{0.78f, 0.87f, 0.95f};  // at the horizon
    static inline bool fog = true;
    static inline Color fogColor{0.78f, 0.87f, 0.95f};
    static inline float fogStartDistance = 80.0f;
    static inline float fogEndDistance = 450.0f;
    static inline bool ground = true;
    static inline float groundHeight = 0.0f;
    static inline Color groundColor{0.36f, 0.55f, 0.26f};
    // Second colour of a checkerboard on the ground, so motion shows; same as groundColor for none.
    static inline Color groundColor2{0.33f, 0.51f, 0.24f};
    static inline float groundTileSize = 8.0f;
    // Textured ground in place of the checkerboard: the material's texture, one repeat per
    // groundTileSize (its tiling divides that further).
    static inline Material* groundMaterial = nullptr;
    // Direction the sunlight travels (from the sun towards the ground).
    static inline Vector3 sunDirection{-0.4f, -0.8f, 0.45f};
    static inline float sunIntensity = 0.75f;
    static inline float ambientIntensity = 0.4f;

    static void Reset();
};
