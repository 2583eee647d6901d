// Lights, glows and particles.
#include <algorithm>
#include <cmath>

#include "app/desktop/MeshLibrary.h"
#include "app/desktop/PixelBuffer.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SceneRendererView.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"

using namespace scene_render;

// Adds up what the lights in lights_ give a surface point. p and n must be in the same space as
// ViewLight::pos, and n must be unit length for the facing term to stay between 0 and 1.
float SceneRenderer::PointLight(Vector3 p, Vector3 n, const View& v) const {
    (void)v;
    float sum = 0;
    for (const ViewLight& l : lights_) {
        Vector3 d = l.pos - p;
        float dist = d.magnitude();
        // Beyond the range the falloff below would turn negative and darken the surface; at almost
        // no distance d / dist has no usable direction.
        if (dist >= l.range || dist <= 1e-4f) continue;
        float facing = std::max(0.0f, Vector3::Dot(n, d / dist));
        // With intensity 1, range 10 and distance 5, a surface facing the light gets 0.6 * 0.5 * 1
        // = 0.3; one turned away still gets 0.6 * 0.5 * 0.4 = 0.12.
        sum += l.intensity * 0.6f * (1.0f - dist / l.range) * (0.4f + 0.6f * facing);
    }
    return sum;
}

void SceneRenderer::Billboard(Vector3 c, float size, Color color, bool emissive, const View& v, int sides) {
    // Dropped whole when close to the near plane, so Emit gets no corner nearer than nearZ.
    if (c.z - size < v.nearZ || c.z > v.maxZ) return;
    if (!SphereVisible(c, size, v)) return;
    uint8_t alpha = static_cast<uint8_t>(Mathf::Clamp01(color.a) * 255.0f + 0.5f);
    if (alpha == 0) return;
    Color lit = emissive ? color : Shade(color, v.ambient + v.sun * 0.6f);
    // A flat polygon facing the camera (view space: constant depth), as particle quads are.
    Vector3 p[8];
    sides = std::clamp(sides, 3, 8);
    for (int i = 0; i < sides; ++i) {
        // The half step makes four sides an upright square; corners lie size / 2 from the centre.
        float a = (static_cast<float>(i) + 0.5f) * 2.0f * Mathf::PI / static_cast<float>(sides);
        p[i] = {c.x + std::cos(a) * size * 0.5f, c.y + std::sin(a) * size * 0.5f, c.z};
    }
    // Drawn after the solid shapes at its depth: the sort key puts it among them by distance.
    Emit(p, sides, lit, alpha, 1, v);
}

void SceneRenderer::DrawHalos(const View& v) {
    for (Light* l : Light::allLights()) {
        if (!l->drawHalo || !l->enabled() || !l->gameObject->activeInHierarchy() || l->intensity <= 0.01f) continue;
        Vector3 c = v.worldToView.Apply(l->transform->position());
        Color glow = l->color;
        // Intensity 1 gives alpha 0.6 and size 1.5; alpha is full from about intensity 2.15, while
        // the size keeps growing.
        glow.a = Mathf::Clamp01(0.25f + 0.35f * l->intensity);
        Billboard(c, 0.6f + 0.9f * l->intensity, glow, true, v, 8);
    }
}

void SceneRenderer::DrawParticles(const View& v) {
    for (ParticleSystem* ps : ParticleSystem::all()) {
        if (!ps->gameObject->activeInHierarchy() || ps->particles().empty()) continue;
        for (const auto& p : ps->particles()) {
            // Clamped so that a particle past its lifetime keeps the end colour and size.
            float t = Mathf::Clamp01(p.age / p.lifetime);
            Color c = Color::Lerp(ps->startColor, ps->endColor, t);
            float size = ps->startSize + (ps->endSize - ps->startSize) * t;
            Billboard(v.worldToView.Apply(p.position), size, c, ps->emissive, v, 6);
        }
    }
}
