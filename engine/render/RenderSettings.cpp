/*
 * Writes back the same values the header's inline initialisers give, field by field, so a default
 * changed in one place has to be changed in the other.
 */
#include "engine/render/RenderSettings.h"

void RenderSettings::Reset() {
    skyTopColor = {0.33f, 0.56f, 0.86f};
    skyBottomColor = {0.78f, 0.87f, 0.95f};
    fog = true;
    fogColor = {0.78f, 0.87f, 0.95f};
    fogStartDistance = 80.0f;
    fogEndDistance = 450.0f;
    ground = true;
    groundHeight = 0.0f;
    groundColor = {0.36f, 0.55f, 0.26f};
    groundColor2 = {0.33f, 0.51f, 0.24f};
    groundTileSize = 8.0f;
    groundMaterial = nullptr;
    sunDirection = {-0.4f, -0.8f, 0.45f};
    sunIntensity = 0.75f;
    ambientIntensity = 0.4f;
}
