#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "app/desktop/MeshLibrary.h"
#include "app/desktop/PixelBuffer.h"
#include "app/desktop/Rasterizer.h"
#include "app/desktop/SceneRendererView.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"

using namespace scene_render;

Vector3 SceneRenderer::Affine::Apply(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]};
}

Vector3 SceneRenderer::Affine::ApplyLinear(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

SceneRenderer::Affine SceneRenderer::Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        r.m[i][3] += m[i][3];
    }
    return r;
}

float SceneRenderer::Affine::Determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

float SceneRenderer::Affine::MaxAxisLength() const {
    float best = 0;
    for (int j = 0; j < 3; ++j) best = std::max(best, m[0][j] * m[0][j] + m[1][j] * m[1][j] + m[2][j] * m[2][j]);
    return std::sqrt(best);
}

SceneRenderer::Affine SceneRenderer::Affine::From(Vector3 pos, const Quaternion& rot, Vector3 scale) {
    Vector3 c[3] = {rot * Vector3{scale.x, 0, 0}, rot * Vector3{0, scale.y, 0}, rot * Vector3{0, 0, scale.z}};
    Affine a;
    for (int j = 0; j < 3; ++j) {
        a.m[0][j] = c[j].x;
        a.m[1][j] = c[j].y;
        a.m[2][j] = c[j].z;
    }
    a.m[0][3] = pos.x;
    a.m[1][3] = pos.y;
    a.m[2][3] = pos.z;
    return a;
}

bool SceneRenderer::SphereVisible(Vector3 c, float r, const View& v) const {
    if (c.z + r < v.nearZ || c.z - r > v.maxZ) return false;
    // Side planes through the eye; their normals are (±1, 0, -tan) normalised.
    float nx = 1.0f / std::sqrt(1.0f + v.tanX * v.tanX), ny = 1.0f / std::sqrt(1.0f + v.tanY * v.tanY);
    if ((std::fabs(c.x) - c.z * v.tanX) * nx > r) return false;
    if ((std::fabs(c.y) - c.z * v.tanY) * ny > r) return false;
    return true;
}

void SceneRenderer::Emit(const Vector3* p, int n, Color lit, uint8_t alpha, int order, const View& v,
                         const TextureCache::Texture* tex, const Vector2* uv) {
    float depth = 0;
    for (int i = 0; i < n; ++i) depth += p[i].z;
    depth /= static_cast<float>(n);
    int fill = -1;
    // Far away a texture's pattern is below a pixel: its average colour costs less and looks the same.
    if (tex && uv && depth > kTextureDistance) {
        Color avg{((tex->average >> 16) & 0xFF) / 255.0f, ((tex->average >> 8) & 0xFF) / 255.0f,
                  (tex->average & 0xFF) / 255.0f, 1.0f};
        lit = {lit.r * avg.r, lit.g * avg.g, lit.b * avg.b, lit.a};
        tex = nullptr;
    }
    if (tex && uv) {
        TextureFill f;
        f.texels = tex->pixels.data();
        f.width = tex->width;
        f.height = tex->height;
        f.mulR = static_cast<uint32_t>(Mathf::Clamp(lit.r, 0.0f, 2.0f) * 256.0f);
        f.mulG = static_cast<uint32_t>(Mathf::Clamp(lit.g, 0.0f, 2.0f) * 256.0f);
        f.mulB = static_cast<uint32_t>(Mathf::Clamp(lit.b, 0.0f, 2.0f) * 256.0f);
        f.fogColor = PixelBuffer::Pack(v.fogColor);
        f.fogAlpha = static_cast<uint32_t>(v.FogAt(depth) * 255.0f);
        fill = static_cast<int>(fills_.size());
        fills_.push_back(f);
    }
    uint32_t color = PixelBuffer::Pack(Fogged(lit, v.fogColor, v.FogAt(depth)));
    float sx[8], sy[8], w[8];  // up to an octagon (a glow); clipped faces have at most 4
    for (int i = 0; i < n; ++i) {
        w[i] = 1.0f / p[i].z;
        sx[i] = v.cx + p[i].x * w[i] * v.focal;
        sy[i] = v.cy - p[i].y * w[i] * v.focal;
    }
    // Far first: the key's high bits are the sorting order, then the inverted depth.
    uint32_t depthBits;
    float dz = std::max(depth, 0.0f);
    std::memcpy(&depthBits, &dz, 4);
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(Mathf::Clamp(order, -1000, 1000) + 1000)) << 32) |
                   (0xFFFFFFFFu - depthBits);
    for (int i = 1; i + 1 < n; ++i) {
        Tri t{{sx[0], sy[0], sx[i], sy[i], sx[i + 1], sy[i + 1]}, {w[0], w[i], w[i + 1]}, color, alpha, fill, {}, {}};
        if (fill >= 0) {
            const int k[3] = {0, i, i + 1};
            for (int j = 0; j < 3; ++j) {
                t.uw[j] = uv[k[j]].x * w[k[j]];
                t.vw[j] = uv[k[j]].y * w[k[j]];
            }
        }
        order_.emplace_back(key, static_cast<uint32_t>(tris_.size()));
        tris_.push_back(t);
    }
}

void SceneRenderer::Submit(const Vector3* verts, size_t vertCount, const uint32_t* tris, const uint16_t* tris16,
                           size_t triCount, const Affine& toView, const Color* perTri, Color color, bool emissive,
                           bool twoSided, int order, const View& v, const Surface* surface) {
    scratch_.resize(vertCount);
    for (size_t i = 0; i < vertCount; ++i) scratch_[i] = toView.Apply(verts[i]);
    const float flip = toView.Determinant() < 0 ? -1.0f : 1.0f;  // a mirrored object turns its windings
    for (size_t t = 0; t < triCount; ++t) {
        uint32_t ia = tris ? tris[t * 3] : tris16[t * 3], ib = tris ? tris[t * 3 + 1] : tris16[t * 3 + 1],
                 ic = tris ? tris[t * 3 + 2] : tris16[t * 3 + 2];
        const Vector3 &a = scratch_[ia], &b = scratch_[ib], &c = scratch_[ic];
        if (a.z < v.nearZ && b.z < v.nearZ && c.z < v.nearZ) continue;
        if (a.z > v.maxZ && b.z > v.maxZ && c.z > v.maxZ) continue;
        Vector3 n = Vector3::Cross(b - a, c - a) * flip;
        float facing = Vector3::Dot(n, a);
        if (facing >= 0) {
            if (!twoSided) continue;
            n = -n;
        }
        Color base = perTri ? perTri[t] : color;
        Color lit = base;
        if (!emissive) {
            float len = n.magnitude();
            float lambert = len > 0 ? std::max(0.0f, Vector3::Dot(n, v.toSun) / len) : 0.0f;
            float light = v.ambient + v.sun * lambert;
            if (!lights_.empty() && len > 0) light += PointLight((a + b + c) * (1.0f / 3.0f), n / len, v);
            lit = Shade(base, light);
        }
        uint8_t alpha = static_cast<uint8_t>(Mathf::Clamp01(base.a) * 255.0f + 0.5f);
        if (alpha == 0) continue;
        const TextureCache::Texture* tex = nullptr;
        Vector2 uv[3];
        if (surface) {
            tex = surface->perTriangle ? surface->perTriangle[t] : surface->texture;
            if (tex) {
                if (surface->perVertex) {
                    uv[0] = surface->perVertex[ia], uv[1] = surface->perVertex[ib], uv[2] = surface->perVertex[ic];
                } else {
                    // A unit shape's face: the two coordinates across its facing axis, 0..1.
                    const Vector3 &oa = verts[ia], &ob = verts[ib], &oc = verts[ic];
                    Vector3 on = Vector3::Cross(ob - oa, oc - oa);
                    float ax = std::fabs(on.x), ay = std::fabs(on.y), az = std::fabs(on.z);
                    const Vector3* o[3] = {&oa, &ob, &oc};
                    for (int j = 0; j < 3; ++j) {
                        const Vector3& q = *o[j];
                        uv[j] = ax >= ay && ax >= az ? Vector2{q.z + 0.5f, q.y + 0.5f}
                                : ay >= az           ? Vector2{q.x + 0.5f, q.z + 0.5f}
                                                     : Vector2{q.x + 0.5f, q.y + 0.5f};
                    }
                }
                for (auto& q : uv)
                    q = {q.x * surface->scale.x + surface->offset.x, q.y * surface->scale.y + surface->offset.y};
            }
        }
        Vector3 in[3] = {a, b, c};
        if (a.z >= v.nearZ && b.z >= v.nearZ && c.z >= v.nearZ) {
            Emit(in, 3, lit, alpha, order, v, tex, tex ? uv : nullptr);
            continue;
        }
        // Clip against the near plane: keeps the part in front, a triangle or a quad.
        Vector3 out[4];
        Vector2 outUv[4];
        int k = 0;
        for (int i = 0; i < 3; ++i) {
            const Vector3& p = in[i];
            const Vector3& q = in[(i + 1) % 3];
            bool pin = p.z >= v.nearZ, qin = q.z >= v.nearZ;
            if (pin) {
                outUv[k] = uv[i];
                out[k++] = p;
            }
            if (pin != qin) {
                float f = (v.nearZ - p.z) / (q.z - p.z);
                outUv[k] = uv[i] + (uv[(i + 1) % 3] - uv[i]) * f;
                out[k++] = Vector3::LerpUnclamped(p, q, f);
            }
        }
        if (k >= 3) Emit(out, k, lit, alpha, order, v, tex, tex ? outUv : nullptr);
    }
}

void SceneRenderer::Visit(Transform* t, const Affine& parentToView, const View& v) {
    GameObject* go = t->gameObject;
    if (!go->activeSelf() || go->isDestroying()) return;
    Affine toView = parentToView * Affine::From(t->localPosition, t->localRotation, t->localScale);
    for (const auto& comp : go->components()) {
        if (auto* mr = dynamic_cast<MeshRenderer*>(comp.get())) {
            if (mr->enabled()) DrawModel(*mr, toView, v);
            continue;
        }
        auto* sr = dynamic_cast<ShapeRenderer*>(comp.get());
        if (!sr || !sr->enabled()) continue;
        if (sr->cutaway && v.camPos.y > t->TransformPoint(sr->center + Vector3{0, sr->size.y * 0.5f, 0}).y) continue;
        const MeshLibrary::Mesh& mesh = MeshLibrary::Get(sr->shape, sr->segments);
        Affine shapeToView = toView * Affine::From(sr->center, Quaternion::identity(), sr->size);
        Vector3 c = shapeToView.Apply({0, 0, 0});
        if (!SphereVisible(c, mesh.radius * shapeToView.MaxAxisLength(), v)) continue;
        ++stats_.shapes;
        Color color = sr->color;
        Surface surface;
        const Material* mat = sr->activeMaterial();
        if (mat) {
            color = {color.r * mat->color.r, color.g * mat->color.g, color.b * mat->color.b, color.a * mat->color.a};
            if (textures_ && !mat->mainTexture.empty()) surface.texture = textures_->Find(mat->mainTexture.name);
            surface.scale = mat->mainTextureScale;
            surface.offset = mat->mainTextureOffset;
        }
        Submit(mesh.vertices.data(), mesh.vertices.size(), nullptr, mesh.triangles.data()->data(),
               mesh.triangles.size(), shapeToView, nullptr, color, sr->emissive, mesh.twoSided, sr->sortingOrder, v,
               surface.texture ? &surface : nullptr);
        if (!sr->label.empty()) {
            // On the front (+Z) face when it is turned to the camera, the height of most of the board.
            Vector3 p = shapeToView.Apply({0, 0, 0.5f});
            Vector3 normal = shapeToView.ApplyLinear({0, 0, 1});
            if (p.z > v.nearZ && Vector3::Dot(normal, p) < 0) {
                float worldH = shapeToView.ApplyLinear({0, 1, 0}).magnitude();
                // Tested against the face's nearest corner: a board seen at an angle must not hide
                // half of its own number.
                float nearest = p.z;
                for (float cx : {-0.5f, 0.5f})
                    for (float cy : {-0.5f, 0.5f}) nearest = std::min(nearest, shapeToView.Apply({cx, cy, 0.5f}).z);
                // The face's width on screen, from its left to its right edge at mid height: a board
                // seen at an angle gets a narrower number.
                Vector3 l = shapeToView.Apply({-0.5f, 0, 0.5f}), r = shapeToView.Apply({0.5f, 0, 0.5f});
                float width = l.z > v.nearZ && r.z > v.nearZ ? std::fabs(l.x / l.z - r.x / r.z) * v.focal : 0.0f;
                labels_.push_back({v.cx + p.x / p.z * v.focal, v.cy - p.y / p.z * v.focal,
                                   worldH * 0.6f / p.z * v.focal, width, std::max(nearest, v.nearZ), sr->label,
                                   sr->labelColor});
            }
        }
    }
    for (Transform* child : t->children()) Visit(child, toView, v);
}

// Models in flat colours: each triangle the average of its corners, times its submesh's colour (a
// texture's average colour standing in for the picture).
void SceneRenderer::DrawModel(MeshRenderer& mr, const Affine& toView, const View& v) {
    const Mesh& mesh = mr.mesh();
    Vector3 mid = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    float radius = (mesh.boundsMax - mesh.boundsMin).magnitude() * 0.5f;
    if (!SphereVisible(toView.Apply(mid), radius * toView.MaxAxisLength(), v)) return;
    ++stats_.shapes;
    FlatModel& flat = flatModels_[&mesh];
    if (flat.positions.empty()) {
        for (const MeshVertex& vert : mesh.vertices) flat.positions.push_back(vert.position);
        for (const Submesh& sub : mesh.submeshes) {
            Color base = sub.lit() ? sub.baseColor : sub.emissive;
            if (sub.image >= 0) {
                const MeshImage& img = mesh.images[sub.image];
                double sum[3] = {0, 0, 0};
                for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
                    for (int c = 0; c < 3; ++c) sum[c] += img.rgba[i + c];
                double n = std::max<double>(1, img.rgba.size() / 4) * 255.0;
                base = {base.r * static_cast<float>(sum[0] / n), base.g * static_cast<float>(sum[1] / n),
                        base.b * static_cast<float>(sum[2] / n), base.a};
            }
            for (uint32_t t = sub.firstIndex; t + 2 < sub.firstIndex + sub.indexCount; t += 3) {
                Color c{0, 0, 0, 0};
                for (int j = 0; j < 3; ++j) {
                    const Color& vc = mesh.vertices[mesh.indices[t + j]].color;
                    c = {c.r + vc.r / 3, c.g + vc.g / 3, c.b + vc.b / 3, c.a + vc.a / 3};
                }
                flat.colors.push_back({c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a});
            }
        }
    }
    const Color tint = mr.color;
    size_t first = 0;
    for (const Submesh& sub : mesh.submeshes) {
        size_t count = sub.indexCount / 3;
        const Color* colors = flat.colors.data() + first;
        if (!(tint == Color::white())) {
            tinted_.assign(colors, colors + count);
            for (Color& c : tinted_) c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            colors = tinted_.data();
        }
        Submit(flat.positions.data(), flat.positions.size(), mesh.indices.data() + sub.firstIndex, nullptr, count,
               toView, colors, Color::white(), !sub.lit(), false, 0, v);
        first += count;
    }
}

void SceneRenderer::Render(PixelBuffer& buf) {
    auto start = std::chrono::steady_clock::now();
    stats_ = {};
    tris_.clear();
    order_.clear();
    labels_.clear();
    fills_.clear();
    lights_.clear();

    View v;
    v.W = static_cast<float>(buf.width);
    v.H = static_cast<float>(buf.height);
    v.cx = v.W * 0.5f;
    v.cy = v.H * 0.5f;
    Camera* cam = Camera::main();
    float fov = cam ? Mathf::Clamp(cam->fieldOfView, 1.0f, 179.0f) : 60.0f;
    v.focal = v.cy / std::tan(fov * 0.5f * Mathf::Deg2Rad);
    v.tanX = v.cx / v.focal;
    v.tanY = v.cy / v.focal;
    Quaternion rot = cam ? cam->transform->rotation().normalized() : Quaternion::identity();
    v.camPos = cam ? cam->transform->position() : Vector3{0, 1.7f, 0};
    v.right = rot * Vector3::right();
    v.up = rot * Vector3::up();
    v.forward = rot * Vector3::forward();
    v.nearZ = cam ? std::max(0.01f, cam->nearClipPlane) : 0.3f;
    v.maxZ = cam ? std::max(v.nearZ + 0.01f, cam->farClipPlane) : 1000.0f;
    // The graphics quality (0..6, the menu's low 1, medium 3, high 6) shortens the view and pulls
    // the fog in: half the distance at low.
    const float reach = 0.4f + 0.1f * static_cast<float>(std::clamp(QualitySettings::GetQualityLevel(), 0, 6));
    v.maxZ = std::max(v.nearZ + 0.01f, v.maxZ * reach);
    v.fog = RenderSettings::fog && RenderSettings::fogEndDistance > RenderSettings::fogStartDistance;
    if (v.fog) {
        v.fogStart = RenderSettings::fogStartDistance * reach;
        v.fogInvRange = 1.0f / ((RenderSettings::fogEndDistance - RenderSettings::fogStartDistance) * reach);
        v.fogColor = RenderSettings::fogColor;
        // Beyond the end of the fog a shape is the fog's colour: not worth its triangles.
        v.maxZ = std::min(v.maxZ, RenderSettings::fogEndDistance * reach);
    }
    // World to view: the inverse of the camera's placement (its scale ignored).
    for (int j = 0; j < 3; ++j) {
        const Vector3& axis = j == 0 ? v.right : (j == 1 ? v.up : v.forward);
        v.worldToView.m[j][0] = axis.x;
        v.worldToView.m[j][1] = axis.y;
        v.worldToView.m[j][2] = axis.z;
        v.worldToView.m[j][3] = -Vector3::Dot(axis, v.camPos);
    }
    Vector3 sunDir = RenderSettings::sunDirection.normalized();
    v.toSun = v.worldToView.ApplyLinear(-sunDir);
    v.ambient = RenderSettings::ambientIntensity;
    v.sun = RenderSettings::sunIntensity;

    for (Light* l : Light::allLights()) {
        if (!l->enabled() || !l->gameObject->activeInHierarchy() || l->intensity <= 0 || l->range <= 0) continue;
        lights_.push_back({v.worldToView.Apply(l->transform->position()), l->range, l->intensity});
    }

    PaintBackground(buf, v);
    if (cam) {
        DrawTerrains(v);
        for (const WorldMesh* m : worldMeshes_) {
            if (!m || m->triangles.empty()) continue;
            Vector3 c = v.worldToView.Apply(m->center);
            if (!SphereVisible(c, m->radius, v)) continue;
            if (m->maxDistance > 0 && c.z - m->radius > m->maxDistance) continue;
            Submit(m->vertices.data(), m->vertices.size(), m->triangles.data()->data(), nullptr, m->triangles.size(),
                   v.worldToView, m->colors.data(), Color::white(), false, false, m->sortingOrder, v);
        }
        for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
            if (!scene) continue;
            for (Transform* root : scene->roots()) Visit(root, v.worldToView, v);
        }
        DrawHalos(v);
        DrawParticles(v);
    }

    // Back to front, so translucent triangles blend over what is behind them; the depth test
    // settles the overlaps that one depth per triangle cannot.
    std::sort(order_.begin(), order_.end());
    buf.ClearDepth();
    for (const auto& [key, index] : order_) {
        const Tri& t = tris_[index];
        if (t.fill >= 0)
            Rasterizer::FillTriangleTextured(buf, t.xy, t.w, t.uw, t.vw, fills_[t.fill], t.alpha);
        else
            Rasterizer::FillTriangleDepth(buf, t.xy, t.w, t.color, t.alpha);
    }
    stats_.triangles = static_cast<int>(tris_.size());
    std::sort(labels_.begin(), labels_.end(), [](const Label& a, const Label& b) { return a.depth > b.depth; });
    stats_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
