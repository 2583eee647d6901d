// The backdrop: sky, ground and terrain.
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

// Returns the ground texture lit and fogged for one fog step, shading the whole of it on the first
// request and reusing it after that. An empty entry means not yet made, so light and fogColor must
// stay the same until PaintBackground clears the cache. The step must lie in 0..kGroundFogSteps -
// 1.
const uint32_t* SceneRenderer::GroundTexels(std::array<ShadedGround, kGroundFogSteps>& cache, int fog,
                                            const TextureCache::Texture& tex, float light, const Color& fogColor) {
    ShadedGround& g = cache[fog];
    if (g.texels.empty()) {
        g.texels.resize(tex.pixels.size());
        // Dividing by one less than the count makes the last step full fog: step 0 gives 0 and
        // step 23 gives 1.
        float f = static_cast<float>(fog) / (kGroundFogSteps - 1);
        for (size_t i = 0; i < tex.pixels.size(); ++i) g.texels[i] = ShadeTexel(tex.pixels[i], light, fogColor, f);
    }
    return g.texels.data();
}

// Casts a ray for each row, or for each pixel when the camera is rolled, and colours it as sky or
// as the point where it meets the flat ground. A sky material on the camera's Skybox takes the
// place of the colours in RenderSettings.
void SceneRenderer::PaintBackground(PixelBuffer& buf, const View& v) {
    Color top = RenderSettings::skyTopColor, bottom = RenderSettings::skyBottomColor;
    if (Camera* cam = Camera::main())
        if (auto* sky = cam->gameObject->GetComponent<Skybox>();
            sky && sky->enabled() && sky->material && sky->material->isSky) {
            top = sky->material->skyTopColor;
            bottom = sky->material->skyHorizonColor;
        }
    // A textured ground: the material's texture, one repeat per ground tile (its tiling divides it).
    const TextureCache::Texture* groundTex = nullptr;
    Vector2 groundScale{1, 1};
    if (const Material* gm = RenderSettings::groundMaterial; gm && textures_) {
        groundTex = textures_->Find(gm->mainTexture.name);
        groundScale = gm->mainTextureScale;
    }
    // From at or below the ground plane only sky is drawn. Where ground is true, h is therefore
    // positive and the depths computed from it are too.
    const bool ground = RenderSettings::ground && v.camPos.y > RenderSettings::groundHeight;
    const float h = v.camPos.y - RenderSettings::groundHeight;
    const float tile = std::max(0.01f, RenderSettings::groundTileSize);
    const float invTile = 1.0f / tile;
    const Color gA = RenderSettings::groundColor, gB = RenderSettings::groundColor2;
    const Color gAvg = Color::Lerp(gA, gB, 0.5f);
    // The ground's normal points straight up, so the Lambert term is just the downward part of the
    // sun's direction: 1 with the sun overhead, 0 once it is at or below the horizon.
    const float groundLight = v.ambient + v.sun * std::max(0.0f, -RenderSettings::sunDirection.normalized().y);
    const float inv = 1.0f / v.focal;
    const float x0 = (0.5f - v.cx) * inv;  // x' of the first pixel centre
    // With no roll the right axis is level, so a whole row shares one ray height and one ground
    // depth. That is what makes the cheap row path below valid.
    const bool rolled = std::fabs(v.right.y) > 1e-4f;

    auto skyColor = [&](float elevation) {
        // The elevation is the sine of the ray's angle above the horizon. The square root makes
        // the colour leave the horizon quickly: 0.25 is already halfway to the top colour. Rays
        // below the horizon clamp to the bottom colour.
        float t = std::sqrt(Mathf::Clamp01(elevation));
        return PixelBuffer::Pack(Color::Lerp(bottom, top, t));
    };
    // Two tile colours for a stretch of ground at view depth t, with the checker faded out where a
    // pixel covers more than a fraction of a tile (it would only shimmer).
    auto groundPair = [&](float t, float footprint, uint32_t& a, uint32_t& b) {
        // Full contrast up to a footprint of 0.15 tile, none from about 0.48. At 0.3 tile it is 1
        // - 0.15 * 3 = 0.55.
        float contrast = 1.0f - Mathf::Clamp01((footprint * invTile - 0.15f) * 3.0f);
        float f = v.FogAt(t);
        a = PixelBuffer::Pack(Fogged(Shade(Color::Lerp(gAvg, gA, contrast), groundLight), v.fogColor, f));
        b = PixelBuffer::Pack(Fogged(Shade(Color::Lerp(gAvg, gB, contrast), groundLight), v.fogColor, f));
    };

    // The ground's texture lit once per frame and fogged once per fog step, not once per pixel.
    std::array<ShadedGround, kGroundFogSteps>& groundShaded = groundShaded_;
    // Light and fog may differ from the last frame, so the shaded copies are dropped here; without
    // this GroundTexels would return old ones.
    for (auto& g : groundShaded) g.texels.clear();
    if (groundTex)
        for (int f = 0; f < kGroundFogSteps; ++f)
            groundShaded[f].average =
                ShadeTexel(groundTex->average, groundLight, v.fogColor, static_cast<float>(f) / (kGroundFogSteps - 1));
    for (int py = 0; py < buf.height; ++py) {
        uint32_t* row = buf.Row(py);
        float yv = (v.cy - (static_cast<float>(py) + 0.5f)) * inv;
        // Ray direction of the row's first pixel, and its change per pixel.
        Vector3 d0 = v.right * x0 + v.up * yv + v.forward;
        // The forward part of each ray is exactly 1, so the distance t along it is also the view
        // depth, and fog here agrees with fog on the triangles.
        Vector3 dd = v.right * inv;
        if (!rolled) {
            float s = d0.y;  // the same along the row
            // The small margin sends rays that are level or nearly so to the sky, before h is
            // divided by their slope.
            if (!ground || s >= -1e-6f) {
                // One colour serves the whole row, taken from the ray through the middle of the
                // screen.
                Vector3 mid = v.up * yv + v.forward;
                std::fill(row, row + buf.width, skyColor(s / mid.magnitude()));
                continue;
            }
            // An eye 2 units above the ground with a slope of -0.1 meets it at depth 20.
            float t = h / -s;
            // The depth one row further down. Its distance from t tells how much ground this row
            // covers lengthwise, which near the horizon is far more than a pixel's width.
            float tNext = h / std::max(1e-6f, -(s - v.up.y * inv));
            float footprint = std::max(t * inv, std::fabs(tNext - t) * d0.magnitude());
            uint32_t ca, cb;
            groundPair(t, footprint, ca, cb);
            if (!groundTex && (ca == cb || footprint > tile)) {
                std::fill(row, row + buf.width,
                          ca == cb ? ca : PixelBuffer::Pack(Fogged(Shade(gAvg, groundLight), v.fogColor, v.FogAt(t))));
                continue;
            }
            // Position in tiles under the first pixel. As t is constant along the row, each
            // further pixel adds a fixed step and needs no division.
            float wx = (v.camPos.x + d0.x * t) * invTile, wz = (v.camPos.z + d0.z * t) * invTile;
            float sx = dd.x * t * invTile, sz = dd.z * t * invTile;
            if (groundTex) {
                // The masks wrap by keeping the low bits, which needs a width and height that are
                // powers of two. With a width of 256, texel -1 wraps to 255, so negative ground
                // coordinates work as well.
                const int tw = groundTex->width, th = groundTex->height, mw = tw - 1, mh = th - 1;
                float fu = tw * groundScale.x, fv = th * groundScale.y;
                float u = wx * fu, w = wz * fv, du = sx * fu, dw = sz * fv;
                // Rounds to the nearest fog step, so a fog of 0.5 gives 11.5 + 0.5 = step 12. The
                // result indexes the cache, which relies on the fog amount staying within 0..1.
                const int fog = static_cast<int>(v.FogAt(t) * (kGroundFogSteps - 1) + 0.5f);
                // Where a pixel covers several texels the pattern would only shimmer: its average.
                if (std::fabs(du) > 1.5f) {
                    std::fill(row, row + buf.width, groundShaded[fog].average);
                    continue;
                }
                const uint32_t* tex = GroundTexels(groundShaded, fog, *groundTex, groundLight, v.fogColor);
                for (int px = 0; px < buf.width; ++px, u += du, w += dw)
                    row[px] = tex[((FloorToInt(w) & mh) * tw) | (FloorToInt(u) & mw)];
                continue;
            }
            for (int px = 0; px < buf.width; ++px) {
                // The lowest bit of the XOR is set when the two tile numbers differ in parity:
                // tile (2, 3) takes cb and tile (2, 2) takes ca.
                row[px] = ((FloorToInt(wx) ^ FloorToInt(wz)) & 1) ? cb : ca;
                wx += sx;
                wz += sz;
            }
            continue;
        }
        // A rolled camera: the horizon crosses rows, so work per pixel.
        Vector3 d = d0;
        for (int px = 0; px < buf.width; ++px, d += dd) {
            if (!ground || d.y >= -1e-6f) {
                row[px] = skyColor(d.y / d.magnitude());
                continue;
            }
            // Depth now changes from pixel to pixel, so position, fog and tile colours are worked
            // out again for each one.
            float t = h / -d.y;
            uint32_t ca, cb;
            // Two pixel widths stand in for the footprint, as there is no single next row to
            // measure against.
            groundPair(t, t * inv * 2.0f, ca, cb);
            float wx = (v.camPos.x + d.x * t) * invTile, wz = (v.camPos.z + d.z * t) * invTile;
            row[px] = ((FloorToInt(wx) ^ FloorToInt(wz)) & 1) ? cb : ca;
        }
    }
}

// Draws each terrain from a world-space mesh kept between frames in terrains_ and keyed by its
// data's address. Only the transform's position is used, so turning or scaling a terrain object
// has no effect here.
void SceneRenderer::DrawTerrains(const View& v) {
    for (Terrain* terrain : Terrain::all()) {
        TerrainData* data = terrain->terrainData.get();
        if (!terrain->enabled() || !terrain->gameObject->activeInHierarchy() || !data || !data->valid()) continue;
        Vector3 origin = terrain->transform->position();
        TerrainMesh* tm = nullptr;
        for (auto& m : terrains_)
            if (m.data == data) tm = &m;
        if (!tm) {
            terrains_.push_back({});
            // Taken after the push_back, which may move the entries. The pointer is used only
            // within this pass of the loop for the same reason.
            tm = &terrains_.back();
            tm->data = data;
        }
        std::vector<std::string> names;
        // The texture names are compared by themselves, so swapping a layer's texture causes a
        // rebuild even when the data's version stays the same.
        for (const auto& layer : data->terrainLayers) names.push_back(layer.diffuseTexture.name);
        if (tm->version != data->version || !(tm->origin == origin) || tm->layerNames != names) {
            // Rebuilt when the data, the layers or the place change; else drawn from the cache.
            tm->version = data->version;
            tm->origin = origin;
            tm->layerNames = names;
            WorldMesh& m = tm->mesh;
            m = {};
            // Heights are stored row by row, n to a row along x. The divisions by n - 1 need at
            // least two samples a side.
            const int n = data->heightmapResolution;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    float fx = static_cast<float>(i) / static_cast<float>(n - 1) * data->size.x;
                    float fz = static_cast<float>(j) / static_cast<float>(n - 1) * data->size.z;
                    m.vertices.push_back(origin +
                                         Vector3{fx, data->heights[static_cast<size_t>(j) * n + i] * data->size.y, fz});
                }
            const size_t layers = data->terrainLayers.size();
            for (int j = 0; j + 1 < n; ++j)
                for (int i = 0; i + 1 < n; ++i) {
                    // Corners of one cell: a, its neighbour b along x, and c and d in the next row
                    // along z. For n = 3, i = 1, j = 0 they are 1, 2, 4 and 5.
                    uint32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
                    // Wound so that Cross(b - a, c - a) points up, out of the ground.
                    for (auto tri : {std::array<uint32_t, 3>{a, c, b}, std::array<uint32_t, 3>{b, c, d}}) {
                        m.triangles.push_back(tri);
                        float h = 0;
                        // Turns the corner's height back into a fraction of the full height; the
                        // floor avoids dividing by zero on a flat terrain.
                        for (uint32_t k : tri) h += (m.vertices[k].y - origin.y) / std::max(0.01f, data->size.y);
                        h /= 3.0f;
                        // Layers are stacked by height in equal bands. With three layers a mean of
                        // 0.5 gives 1.5, so layer 1, while 1.0 gives 3 and is held to the last,
                        // layer 2.
                        size_t layer =
                            layers ? std::min(layers - 1, static_cast<size_t>(Mathf::Clamp01(h) * layers)) : 0;
                        const TextureCache::Texture* tex =
                            layers && textures_ ? textures_->Find(data->terrainLayers[layer].diffuseTexture.name)
                                                : nullptr;
                        // One texture and one colour are pushed for each triangle, so all three
                        // lists share an index. The pointers stay in the cached mesh, so the
                        // texture cache must keep those textures in place; one not found now stays
                        // plain until the next rebuild.
                        m.textures.push_back(tex);
                        m.colors.push_back(tex ? Color::white() : Color{0.36f, 0.55f, 0.26f, 1});
                    }
                }
            // Repeats of each vertex's texture: the layers share the first layer's tile size.
            Vector2 tile = layers ? data->terrainLayers[0].tileSize : Vector2{15, 15};
            tile = {std::max(0.01f, tile.x), std::max(0.01f, tile.y)};
            // Measured from the terrain's corner, so the pattern moves with it. A vertex 30 units
            // along with a tile of 15 gets the coordinate 2.
            for (const Vector3& p : m.vertices) m.uvs.push_back({(p.x - origin.x) / tile.x, (p.z - origin.z) / tile.y});
            m.center = origin + Vector3{data->size.x * 0.5f, data->size.y * 0.5f, data->size.z * 0.5f};
            // Half the diagonal of the terrain's box, so the sphere encloses heights in the range
            // 0..1.
            m.radius = data->size.magnitude() * 0.5f;
        }
        const WorldMesh& m = tm->mesh;
        Vector3 c = v.worldToView.Apply(m.center);
        if (!SphereVisible(c, m.radius, v)) continue;
        Surface s;
        s.perVertex = m.uvs.data();
        s.perTriangle = m.textures.data();
        // The vertices already include the origin, so the view matrix alone places them. Drawn
        // one-sided, the terrain vanishes when seen from below.
        Submit(m.vertices.data(), m.vertices.size(), m.triangles.data()->data(), nullptr, m.triangles.size(),
               v.worldToView, m.colors.data(), Color::white(), false, false, 0, v, &s);
    }
}
