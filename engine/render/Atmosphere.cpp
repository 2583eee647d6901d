/*
 * Swaps the static RenderSettings look for this component's own and back: enabling saves the
 * current values in before_ ahead of writing, and disabling restores them.
 */
#include "engine/render/Atmosphere.h"

#include "engine/render/RenderSettings.h"

Atmosphere::Look Atmosphere::Current() {
    using R = RenderSettings;
    // Filled by position, so the order must match the fields of Look.
    return {R::skyTopColor,  R::skyBottomColor, R::fogColor,         R::fogStartDistance, R::fogEndDistance,
            R::sunDirection, R::sunIntensity,   R::ambientIntensity, R::groundMaterial};
}

void Atmosphere::Apply(const Look& l) {
    using R = RenderSettings;
    R::skyTopColor = l.skyTop, R::skyBottomColor = l.skyBottom, R::fogColor = l.fog;
    R::fogStartDistance = l.fogStart, R::fogEndDistance = l.fogEnd;
    R::sunDirection = l.sun, R::sunIntensity = l.sunIntensity, R::ambientIntensity = l.ambient;
    R::groundMaterial = l.ground;
}

void Atmosphere::OnEnable() {
    before_ = Current();
    applied_ = true;
    Apply({skyTopColor, skyBottomColor, fogColor, fogStartDistance, fogEndDistance, sunDirection, sunIntensity,
           ambientIntensity, groundMaterial ? groundMaterial : before_.ground});
}

void Atmosphere::OnDisable() {
    // Without the flag, a disable with no enable before it would write unset values.
    if (applied_) Apply(before_);
    applied_ = false;
}
