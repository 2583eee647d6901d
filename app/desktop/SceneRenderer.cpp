/*
 * Draws the scene seen by the main camera into whichever framebuffer is bound when Render is
 * called. Render fixes the camera and quality values in a View, collects what is visible, sorts
 * opaque instances into batches and uploads them once for the shadow and colour passes. It then
 * draws sky, opaque objects, ground, translucent objects and billboards, in that order, because
 * the later passes rely on the depth left by the earlier ones. GPU meshes are cached between
 * frames, while the draw lists are rebuilt each time. Labels are only gathered and sorted here,
 * not drawn.
 */
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/desktop/Gl.h"
#include "app/desktop/GpuTextures.h"
#include "app/desktop/MeshBuilder.h"
#include "app/desktop/MeshLibrary.h"
#include "app/desktop/ShaderSources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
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

namespace {
constexpr int kMaxLights = 16;

// What the graphics quality (0..6; the menu's low 1, medium 3, high 6) buys.
struct QualityPlan {
    float reach;         // share of the camera's far plane and of the fog's distances
    int shadowSize;      // texels per side; 0: no shadows
    float shadowRadius;  // half the side of the square the shadows cover
};
QualityPlan PlanFor(int level) {
    // Out-of-range levels are clamped. Level 1 gives a reach of 0.5, level 3 gives 0.7 and level 6
    // gives 1, so a far plane of 1000 is drawn to 700 at level 3.
    level = std::clamp(level, 0, 6);
    const float reach = 0.4f + 0.1f * static_cast<float>(level);  // half the distance at low
    if (level <= 1) return {reach, 1024, 35.0f};
    if (level <= 4) return {reach, 2048, 55.0f};
    return {reach, 2048, 70.0f};
}

// Negative input is cut to 0, since a negative base with a fractional exponent gives NaN.
float ToLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }

void Uniform3(ShaderProgram& p, const char* name, Vector3 v) { glUniform3f(p.Uniform(name), v.x, v.y, v.z); }
void Uniform3(ShaderProgram& p, const char* name, const Color& c) { glUniform3f(p.Uniform(name), c.r, c.g, c.b); }

// A colour's hue at a steady brightness: the sky's and the ground's tint on the ambient light.
Vector3 Tint(const Color& c, float amount, float level) {
    // Dividing by the strongest channel leaves only the hue; the floor keeps black from dividing
    // by zero. For (0.5, 0.25, 1) with amount 0.25 and level 1 the tint is (0.875, 0.8125, 1).
    float m = std::max({c.r, c.g, c.b, 1e-3f});
    return Vector3{1 + (c.r / m - 1) * amount, 1 + (c.g / m - 1) * amount, 1 + (c.b / m - 1) * amount} * level;
}

// Identity placement, white and lit, for meshes whose vertices are already in world space. A step
// of 5 walks the diagonal in both arrays, because the normal matrix also has four floats per
// column.
GpuInstance PlainInstance() {
    GpuInstance in{};
    for (int i = 0; i < 4; ++i) in.model[i * 5] = 1;
    for (int i = 0; i < 3; ++i) in.normal[i * 5] = 1;
    for (float& c : in.color) c = 1;
    in.uvTransform[0] = in.uvTransform[1] = 1;
    return in;
}

GpuInstance InstanceOf(const Mat4& model, const Color& color, Vector2 uvScale, Vector2 uvOffset, bool unlit) {
    GpuInstance in{};
    std::copy(model.m, model.m + 16, in.model);
    model.NormalMatrix(in.normal);
    in.color[0] = color.r, in.color[1] = color.g, in.color[2] = color.b, in.color[3] = color.a;
    in.uvTransform[0] = uvScale.x, in.uvTransform[1] = uvScale.y;
    in.uvTransform[2] = uvOffset.x, in.uvTransform[3] = uvOffset.y;
    in.flags[0] = unlit ? 1.0f : 0.0f;
    return in;
}
}  // namespace

// Values that hold for one frame. tanX and tanY are the half extents of the view at depth 1; focal
// is in pixels, so x / z * focal is the distance from the centre cx. Without a camera, `camera` is
// false and only sky and ground are drawn, from a default position.
struct SceneRenderer::View {
    bool camera = false;
    Vector3 camPos, right, up, forward;
    float nearZ = 0.3f, maxZ = 1000.0f, tanX = 1, tanY = 1, focal = 1, cx = 0, cy = 0;
    Mat4 view, proj, viewProj;
    QualityPlan plan{};
    bool fog = false;
    float fogStart = 0, fogInvRange = 0;
};

SceneRenderer::SceneRenderer() {
    const std::string head = shader_src::kPrecision;
    lit_.Build("scene", shader_src::kSceneVertex, shader_src::kSceneFragment, head);
    shadow_.Build("shadow", shader_src::kShadowVertex, shader_src::kShadowFragment, head);
    sky_.Build("sky", shader_src::kSkyVertex, shader_src::kSkyFragment, head);
    // No attributes are ever set up in this vertex array; DrawSky binds it and draws three
    // vertices without any buffer.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);
    // The ground: a unit square, placed under the camera each frame.
    std::vector<GpuVertex> quad(4);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        quad[i] = {{corners[i][0], 0, corners[i][1]}, {0, 1, 0}, {0, 0}, {255, 255, 255, 255}};
    }
    // Wound like the other meshes, so that Cross(b - a, c - a) points up and the ground survives
    // back-face culling from above.
    groundMesh_.Upload(quad, {0, 2, 1, 0, 3, 2});
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void SceneRenderer::ReplaceSceneShader(const std::string& fragment) {
    lit_.Build("scene", shader_src::kSceneVertex, fragment, shader_src::kPrecision);
}

void SceneRenderer::CountDraw(int triangles, int instances) {
    ++stats_.drawCalls;
    stats_.triangles += triangles * instances;
}

// Tests a world-space sphere against the view volume; false means that no part of it can be seen.
// Near the volume's corners it may keep a sphere that is just outside, which only costs a draw.
bool SceneRenderer::Visible(Vector3 c, float r, const View& v) const {
    Vector3 p = v.view.Point(c);
    if (p.z + r < v.nearZ || p.z - r > v.maxZ) return false;
    // Side planes through the eye; their normals are (±1, 0, -tan) normalised.
    float nx = 1.0f / std::sqrt(1.0f + v.tanX * v.tanX), ny = 1.0f / std::sqrt(1.0f + v.tanY * v.tanY);
    // The absolute value folds the left and right planes into one test. With tanX = 1, a centre at
    // x = 6, z = 4 is (6 - 4) * 0.707 = 1.41 outside the plane: radius 1 is culled, radius 2 is
    // kept.
    if ((std::fabs(p.x) - p.z * v.tanX) * nx > r) return false;
    if ((std::fabs(p.y) - p.z * v.tanY) * ny > r) return false;
    return true;
}

unsigned SceneRenderer::SceneryTexture(const TextureCache::Texture* t) {
    if (!t || !gpu_) return 0;
    return gpu_->Get(t, t->pixels.data(), t->width, t->height, GpuTextures::Kind::Scenery);
}

// Sets a uniform of lit_, so that program must be in use. Texture 0 switches sampling off and
// leaves the old binding alone.
void SceneRenderer::SetTexture(unsigned texture) {
    glUniform1i(lit_.Uniform("uTextured"), texture ? 1 : 0);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

const GpuMesh& SceneRenderer::UnitMesh(int shape, int segments, bool& twoSided) {
    const MeshLibrary::Mesh& src = MeshLibrary::Get(static_cast<ShapeRenderer::Shape>(shape), segments);
    // Set on each call, also when the mesh is cached, because GpuMesh does not keep this flag.
    twoSided = src.twoSided;
    // Shape in the upper 32 bits, segment count in the lower, so two different pairs cannot share
    // a key.
    const uint64_t key = (static_cast<uint64_t>(shape) << 32) | static_cast<uint32_t>(segments);
    auto& slot = unitMeshes_[key];
    if (!slot) {
        std::vector<uint32_t> idx;
        for (const auto& t : src.triangles) idx.insert(idx.end(), t.begin(), t.end());
        MeshBuilder::Input in;
        in.positions = src.vertices.data();
        in.vertexCount = src.vertices.size();
        in.indices = idx.data();
        in.triangleCount = src.triangles.size();
        std::vector<GpuVertex> verts;
        std::vector<uint32_t> out;
        MeshBuilder::Build(in, verts, out);
        slot = std::make_unique<GpuMesh>();
        slot->Upload(verts, out);
    }
    return *slot;
}

// Returns the uploaded copy of a world mesh, rebuilding it when its serial has changed. Marking
// the entry as seen is what keeps it through the sweep in Render, so this must be called for each
// mesh that goes into worldDraws_.
const GpuMesh* SceneRenderer::WorldGpuMesh(const WorldMesh& m) {
    UploadedMesh& u = worldUploads_[&m];
    u.seen = true;
    if (!u.mesh || u.serial != m.serial || m.serial == 0) {
        // Meshes without a serial (made by hand) are uploaded each frame: nothing says they changed.
        MeshBuilder::Input in;
        in.positions = m.vertices.data();
        in.vertexCount = m.vertices.size();
        // Reads the triangles as one flat run of indices. The list must not be empty, which Render
        // checks before it calls this.
        in.indices = m.triangles.data()->data();
        in.triangleCount = m.triangles.size();
        // Colours count only when there is exactly one per triangle; otherwise the builder would
        // read past their end, so the mesh is drawn white.
        in.triangleColors = m.colors.size() == m.triangles.size() ? m.colors.data() : nullptr;
        std::vector<GpuVertex> verts;
        std::vector<uint32_t> idx;
        MeshBuilder::Build(in, verts, idx);
        if (!u.mesh) u.mesh = std::make_unique<GpuMesh>();
        u.mesh->Upload(verts, idx);
        u.serial = m.serial;
    }
    return u.mesh.get();
}

void SceneRenderer::SetUp(View& v, int width, int height) {
    Camera* cam = Camera::main();
    v.camera = cam != nullptr;
    const float W = static_cast<float>(std::max(1, width)), H = static_cast<float>(std::max(1, height));
    // The clamp keeps the tangent below finite and above zero.
    float fov = cam ? Mathf::Clamp(cam->fieldOfView, 1.0f, 179.0f) : 60.0f;
    v.cx = W * 0.5f;
    v.cy = H * 0.5f;
    // Pixels per unit at depth 1: a height of 720 and a field of view of 60 degrees give 360 /
    // 0.577, about 624, and tanY becomes 0.577 again.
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
    v.plan = PlanFor(QualitySettings::GetQualityLevel());
    // Kept a little beyond the near plane even after scaling, since the projection divides by
    // their difference.
    v.maxZ = std::max(v.nearZ + 0.01f, v.maxZ * v.plan.reach);
    // Fog whose end is not beyond its start is treated as off; the reciprocal below would
    // otherwise be infinite or negative.
    v.fog = RenderSettings::fog && RenderSettings::fogEndDistance > RenderSettings::fogStartDistance;
    if (v.fog) {
        // Both distances shrink with the reach, so the fog still closes before the shortened far
        // plane: 50 to 250 at reach 0.5 becomes 25 to 125, and the inverse range is 1 / 100.
        v.fogStart = RenderSettings::fogStartDistance * v.plan.reach;
        v.fogInvRange = 1.0f / ((RenderSettings::fogEndDistance - RenderSettings::fogStartDistance) * v.plan.reach);
        // Beyond the end of the fog everything is the fog's colour: not worth drawing.
        v.maxZ = std::max(v.nearZ + 0.01f, std::min(v.maxZ, RenderSettings::fogEndDistance * v.plan.reach));
    }
    v.view = Mat4::View(v.camPos, v.right, v.up, v.forward);
    v.proj = Mat4::Perspective(fov, W / H, v.nearZ, v.maxZ);
    v.viewProj = v.proj * v.view;
}

// Needs a current GL context and the target framebuffer already bound. The lists it clears hold
// pointers into the mesh caches, so they are valid only until those caches change.
void SceneRenderer::Render(int width, int height) {
    auto start = std::chrono::steady_clock::now();
    stats_ = {};
    labels_.clear();
    instances_.clear();
    batches_.clear();
    translucent_.clear();
    pending_.clear();
    worldDraws_.clear();

    View v;
    SetUp(v, width, height);
    Camera* cam = Camera::main();
    smear_ = cam ? Mathf::Clamp01(cam->motionSmear) : 0.0f;
    // The caller's framebuffer is remembered here because the shadow pass draws into another one;
    // it is bound again before the colour pass.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    if (v.camera) {
        CollectShapes(v);
        // Mark and sweep: all entries are unmarked, WorldGpuMesh marks those drawn, and the loop
        // further down erases the rest. A mesh that leaves the view therefore loses its upload and
        // gets a new one when it returns, and no entry outlives its last drawn frame by more than
        // one call with a camera.
        for (auto& [mesh, u] : worldUploads_) u.seen = false;
        for (const WorldMesh* m : worldMeshes_) {
            if (!m || m->triangles.empty() || !Visible(m->center, m->radius, v)) continue;
            float depth = Vector3::Dot(m->center - v.camPos, v.forward);
            // Measured to the sphere's near side, so a large mesh stays until all of it is past
            // the limit. A limit of 0 means none.
            if (m->maxDistance > 0 && depth - m->radius > m->maxDistance) continue;
            worldDraws_.push_back({WorldGpuMesh(*m), m->sortingOrder, depth, m});
        }
        for (auto it = worldUploads_.begin(); it != worldUploads_.end();)
            it = it->second.seen ? std::next(it) : worldUploads_.erase(it);
        std::sort(worldDraws_.begin(), worldDraws_.end(),
                  [](const WorldDraw& a, const WorldDraw& b) { return a.depth < b.depth; });
        PrepareTerrains();
    }
    // Opaque shapes by mesh and surface, each run near to far (the depth test then skips what is
    // hidden); one instanced draw per run.
    std::sort(pending_.begin(), pending_.end(),
              [](const Pending& a, const Pending& b) { return a.key != b.key ? a.key < b.key : a.depth < b.depth; });
    // Instances are appended in the sorted order, so a position in pending_ is also the position
    // in the buffer. Keys A, A, B give the batches (first 0, count 2) and (first 2, count 1).
    for (size_t i = 0; i < pending_.size();) {
        size_t j = i;
        while (j < pending_.size() && pending_[j].key == pending_[i].key) instances_.push_back(pending_[j++].instance);
        batches_.push_back({pending_[i].surface, i, static_cast<int>(j - i)});
        i = j;
    }
    // Uploaded before the first pass, because the shadow and colour passes both read their
    // instances from this buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GpuInstance)),
                 instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Front faces wind clockwise on screen: the meshes' normals follow the left-handed axes.
    glFrontFace(GL_CW);

    shadowOn_ = v.camera && v.plan.shadowSize > 0 && RenderSettings::sunIntensity > 0 && !shadow_.standIn();
    if (shadowOn_) {
        // The centre of the shadowed square is moved ahead of the camera, by 38.5 units at a
        // radius of 55, so that more of the map falls on what is in view.
        Vector3 focus = v.camPos + v.forward * (v.plan.shadowRadius * 0.7f);
        shadowMap_.Begin(v.plan.shadowSize, focus, v.plan.shadowRadius, RenderSettings::sunDirection);
        // Pushes the stored depths slightly away from the light; without it, surfaces would shade
        // themselves in stripes through rounding.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        // Set once for the whole shadow pass, since DrawOpaque leaves culling alone there: both
        // sides of a surface cast shadows.
        glDisable(GL_CULL_FACE);
        shadow_.Use();
        glUniformMatrix4fv(shadow_.Uniform("uViewProj"), 1, GL_FALSE, shadowMap_.viewProj().m);
        DrawOpaque(shadow_, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Target and viewport both have to be set back, or the scene would be drawn at the shadow
        // map's size.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, width, height);
    }

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(v);
    lit_.Use();
    SetSceneUniforms(v);
    if (v.camera) DrawOpaque(lit_, false);
    // The ground after the opaque scene: it then lights only the pixels nothing else covers.
    DrawGround(v);
    if (v.camera) {
        DrawTranslucent(v);
        DrawBillboards(v);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    // Far to near, so that nearer labels cover farther ones when drawn in this order.
    std::sort(labels_.begin(), labels_.end(), [](const Label& a, const Label& b) { return a.depth > b.depth; });
    // Time spent on the CPU; GL may still be working on the commands when this is taken.
    stats_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SceneRenderer::CollectShapes(const View& v) {
    for (ShapeRenderer* sr : ShapeRenderer::all()) CollectShape(sr, v);
    for (MeshRenderer* mr : MeshRenderer::all()) CollectModel(mr, v);
}

// Works out an object's world matrix, or returns false when it must not be drawn: disabled,
// inactive, in some other scene, or with itself or an ancestor being destroyed. After false,
// `world` may hold a half-built product and must not be used.
bool SceneRenderer::Placement(Component* c, Mat4& world) {
    GameObject* go = c->gameObject;
    if (!c->enabled() || !go || !go->activeInHierarchy()) return false;
    Scene* scene = go->scene();
    if (scene != SceneManager::GetActiveScene() && scene != SceneManager::PersistentScene()) return false;
    world = Mat4();
    for (Transform* t = c->transform; t; t = t->parent()) {
        if (t->gameObject->isDestroying()) return false;
        // Each parent goes on the left, so the object's own transform acts first. Multiplying
        // matrices also keeps the skew that an unevenly scaled parent gives a rotated child.
        world = Mat4::TRS(t->localPosition, t->localRotation, t->localScale) * world;
    }
    return true;
}

// Sorts an instance into one of two lists: translucent ones are drawn singly from far to near,
// opaque ones are grouped by key.
void SceneRenderer::Add(const Surface& surface, float depth, bool nudged, const GpuInstance& inst, bool translucent) {
    if (translucent) {
        translucent_.push_back({surface, depth, inst});
        return;
    }
    // Runs by mesh, part and texture; shapes on the ground (negative order) in runs of their own.
    uint64_t key = reinterpret_cast<uintptr_t>(surface.mesh);
    key = key * 1000003u ^ static_cast<uint64_t>(surface.firstIndex);
    key = key * 1000003u ^ surface.texture;
    // A batch is drawn with its first entry's surface, so whatever changes the draw has to enter
    // the key. Mirroring needs the opposite front face and takes the lowest bit, nudged shapes the
    // next one. The two-sided flag can stay out because it follows from the mesh.
    key = (key << 2) | (surface.mirrored ? 1u : 0u) | (nudged ? 2u : 0u);
    pending_.push_back({key, surface, depth, inst});
}

void SceneRenderer::CollectShape(ShapeRenderer* sr, const View& v) {
    Mat4 world;
    if (!Placement(sr, world)) return;
    // A cutaway shape, such as a roof, disappears once the camera is above the middle of its top
    // face.
    if (sr->cutaway && v.camPos.y > world.Point(sr->center + Vector3{0, sr->size.y * 0.5f, 0}).y) return;
    bool twoSided = false;
    const GpuMesh& mesh = UnitMesh(static_cast<int>(sr->shape), sr->segments, twoSided);
    // Size and centre act on the unit mesh before the object's own transform, so rotation and
    // parent scale apply to the finished shape.
    const Mat4 shapeToWorld = world * Mat4::TRS(sr->center, Quaternion::identity(), sr->size);
    const Vector3 c = shapeToWorld.Point(mesh.center);
    // The largest axis scale turns the unit mesh's radius into one that covers the stretched
    // shape.
    if (!Visible(c, mesh.radius * shapeToWorld.MaxAxisLength(), v)) return;
    Color color = sr->color;
    unsigned texture = 0;
    Vector2 uvScale{1, 1}, uvOffset{0, 0};
    if (const Material* mat = sr->activeMaterial()) {
        color = {color.r * mat->color.r, color.g * mat->color.g, color.b * mat->color.b, color.a * mat->color.a};
        if (textures_ && !mat->mainTexture.empty()) texture = SceneryTexture(textures_->Find(mat->mainTexture.name));
        uvScale = mat->mainTextureScale;
        uvOffset = mat->mainTextureOffset;
    }
    if (color.a <= 0.002f) return;
    ++stats_.shapes;
    Surface surface{&mesh, texture, shapeToWorld.Determinant3() < 0, twoSided};
    // Anything below 0.998 is blended: an alpha of 254 / 255 = 0.996 is translucent, 255 / 255 is
    // opaque. The alpha comes from shape and material multiplied, so either can make it so.
    Add(surface, Vector3::Dot(c - v.camPos, v.forward), sr->sortingOrder < 0,
        InstanceOf(shapeToWorld, color, uvScale, uvOffset, sr->emissive), color.a < 0.998f);
    if (!sr->label.empty()) AddLabel(*sr, shapeToWorld, v);
}

// Uploads a model on first use and returns the cached copy after that. The cache goes by the
// mesh's address and does not look at its contents again, so later changes to the vertices would
// not show.
const SceneRenderer::Model& SceneRenderer::ModelOf(const Mesh& mesh) {
    Model& m = models_[&mesh];
    if (m.mesh) return m;
    // One upload per model: its vertices as they are (normals from the file), parts by submesh.
    std::vector<GpuVertex> verts;
    verts.reserve(mesh.vertices.size());
    for (const MeshVertex& mv : mesh.vertices) {
        GpuVertex g{{mv.position.x, mv.position.y, mv.position.z},
                    {mv.normal.x, mv.normal.y, mv.normal.z},
                    {mv.uv.x, mv.uv.y},
                    {}};
        MeshBuilder::SetColor(g, mv.color);
        verts.push_back(g);
    }
    m.mesh = std::make_unique<GpuMesh>();
    m.mesh->Upload(verts, mesh.indices);
    for (const Submesh& sub : mesh.submeshes) {
        const MeshImage* img =
            sub.image >= 0 && static_cast<size_t>(sub.image) < mesh.images.size() ? &mesh.images[sub.image] : nullptr;
        // The byte count is checked against the stated size, since the upload reads width * height
        // * 4 bytes: 64 x 64 needs 16384. A part whose picture falls short is drawn in its plain
        // colour.
        const bool picture = img && img->width > 0 && img->height > 0 &&
                             img->rgba.size() >= static_cast<size_t>(img->width) * img->height * 4;
        // Keeps a bare pointer to the picture's bytes, so the mesh must outlive its entry here.
        // Unlit parts take the emissive colour in place of the base colour.
        m.parts.push_back({static_cast<int>(sub.firstIndex), static_cast<int>(sub.indexCount),
                           picture ? img->rgba.data() : nullptr, picture ? img->width : 0, picture ? img->height : 0,
                           sub.lit() ? sub.baseColor : sub.emissive, !sub.lit()});
    }
    return m;
}

void SceneRenderer::CollectModel(MeshRenderer* mr, const View& v) {
    Mat4 world;
    if (!Placement(mr, world)) return;
    const Mesh& mesh = mr->mesh();
    if (mesh.indices.empty()) return;
    const Vector3 mid = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    // Half the diagonal of the bounding box, which reaches all its corners from the middle.
    const float radius = (mesh.boundsMax - mesh.boundsMin).magnitude() * 0.5f;
    const Vector3 c = world.Point(mid);
    if (!Visible(c, radius * world.MaxAxisLength(), v)) return;
    ++stats_.shapes;
    const Model& model = ModelOf(mesh);
    const float depth = Vector3::Dot(c - v.camPos, v.forward);
    const bool mirrored = world.Determinant3() < 0;
    for (const Model::Part& part : model.parts) {
        const Color tint{part.color.r * mr->color.r, part.color.g * mr->color.g, part.color.b * mr->color.b,
                         part.color.a * mr->color.a};
        if (tint.a <= 0.002f) continue;
        // The pixel pointer also serves as owner: each picture then has an entry of its own, and
        // loading one does not evict another of the same model.
        unsigned texture = part.image && gpu_
                               ? gpu_->Get(part.image, part.image, part.width, part.height, GpuTextures::Kind::Model)
                               : 0;
        Surface surface{model.mesh.get(), texture, mirrored, false, part.firstIndex, part.indexCount};
        Add(surface, depth, false, InstanceOf(world, tint, {1, 1}, {0, 0}, part.unlit), tint.a < 0.998f);
    }
}

// Computes where a shape's text goes on screen, how large it is and at which depth it is tested.
// It works in view space, where the eye is the origin and z is the distance ahead.
void SceneRenderer::AddLabel(const ShapeRenderer& sr, const Mat4& shapeToWorld, const View& v) {
    const Mat4 toView = v.view * shapeToWorld;
    // On the front (+Z) face when it is turned to the camera, the height of most of the board.
    Vector3 p = toView.Point({0, 0, 0.5f});
    Vector3 normal = toView.Direction({0, 0, 1});
    // `p` also runs from the eye to the face, so a negative product means the normal points back
    // at the camera. A face at or behind the near plane has no usable projection.
    if (p.z <= v.nearZ || Vector3::Dot(normal, p) >= 0) return;
    float worldH = toView.Direction({0, 1, 0}).magnitude();
    // Tested against the face's nearest corner: a board seen at an angle must not hide half of
    // its own number.
    float nearest = p.z;
    for (float cx : {-0.5f, 0.5f})
        for (float cy : {-0.5f, 0.5f}) nearest = std::min(nearest, toView.Point({cx, cy, 0.5f}).z);
    nearest = std::max(nearest, v.nearZ);
    // The face's width on screen, from its left to its right edge at mid height: a board seen at
    // an angle gets a narrower number.
    Vector3 l = toView.Point({-0.5f, 0, 0.5f}), r = toView.Point({0.5f, 0, 0.5f});
    // Zero when either edge is not in front of the near plane, because dividing by such a z would
    // give a meaningless width.
    float width = l.z > v.nearZ && r.z > v.nearZ ? std::fabs(l.x / l.z - r.x / r.z) * v.focal : 0.0f;
    const float n = v.nearZ, f = v.maxZ;
    // A hair nearer than the face, so the face itself never hides its number.
    const float z = std::max(n, nearest * 0.98f);
    // The same depth that Perspective gives after the division by w, so it can be compared with
    // the drawn scene. For n = 1, f = 3 and z = 1.5 it is 2 - 6 / 3 = 0.
    const float clip = (f + n) / (f - n) - 2.0f * f * n / ((f - n) * z);
    // Screen y grows downwards, hence the minus. The text height is 0.6 of the board's: a board 2
    // high at depth 10 with focal 600 gives 72 pixels.
    labels_.push_back({v.cx + p.x / p.z * v.focal, v.cy - p.y / p.z * v.focal, worldH * 0.6f / p.z * v.focal, width,
                       nearest, std::min(clip, 1.0f), sr.label, sr.labelColor});
}

// Keeps one uploaded mesh per terrain data, found again by the data's address. Vertices are stored
// in world space, which is why a moved terrain has to be rebuilt and why DrawOpaque can use the
// plain instance.
void SceneRenderer::PrepareTerrains() {
    for (Terrain* terrain : Terrain::all()) {
        TerrainData* data = terrain->terrainData.get();
        if (!terrain->enabled() || !terrain->gameObject->activeInHierarchy() || !data || !data->valid()) continue;
        Vector3 origin = terrain->transform->position();
        TerrainMesh* tm = nullptr;
        for (auto& m : terrains_)
            if (m.data == data) tm = &m;
        if (!tm) {
            terrains_.push_back({});
            tm = &terrains_.back();
            tm->data = data;
        }
        std::vector<std::string> names;
        for (const auto& layer : data->terrainLayers) names.push_back(layer.diffuseTexture.name);
        if (tm->mesh && tm->version == data->version && tm->origin == origin && tm->layerNames == names) continue;
        // Rebuilt when the data, the layers or the place change; else drawn as uploaded.
        tm->version = data->version;
        tm->origin = origin;
        tm->layerNames = names;
        const int n = data->heightmapResolution;
        std::vector<Vector3> pos;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // Samples sit on both edges, so n of them span n - 1 cells: with 5 samples over
                // 200 units, i = 1 lies at 50. Heights are fractions of size.y.
                float fx = static_cast<float>(i) / static_cast<float>(n - 1) * data->size.x;
                float fz = static_cast<float>(j) / static_cast<float>(n - 1) * data->size.z;
                pos.push_back(origin + Vector3{fx, data->heights[static_cast<size_t>(j) * n + i] * data->size.y, fz});
            }
        // Repeats of each vertex's texture: the layers share the first layer's tile size.
        const size_t layers = data->terrainLayers.size();
        Vector2 tile = layers ? data->terrainLayers[0].tileSize : Vector2{15, 15};
        tile = {std::max(0.01f, tile.x), std::max(0.01f, tile.y)};
        std::vector<Vector2> uvs;
        for (const Vector3& p : pos) uvs.push_back({(p.x - origin.x) / tile.x, (p.z - origin.z) / tile.y});
        // Triangles by layer (by their height), so each layer is one range of indices.
        std::vector<std::vector<uint32_t>> byLayer(layers + 1);
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n; ++i) {
                uint32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
                // Wound so that Cross(b - a, c - a) points up, out of the ground.
                for (auto tri : {std::array<uint32_t, 3>{a, c, b}, std::array<uint32_t, 3>{b, c, d}}) {
                    float h = 0;
                    for (uint32_t k : tri) h += (pos[k].y - origin.y) / std::max(0.01f, data->size.y);
                    h /= 3.0f;
                    // The mean height picks an equal band: with 3 layers, 0.5 gives 1.5 and so
                    // layer 1. A height of 1 would give 3, which the minimum brings back to the
                    // last layer.
                    size_t layer = layers ? std::min(layers - 1, static_cast<size_t>(Mathf::Clamp01(h) * layers)) : 0;
                    const bool textured =
                        layers && textures_ && textures_->Find(data->terrainLayers[layer].diffuseTexture.name);
                    // The extra last list takes triangles whose layer has no texture to be found;
                    // they are coloured instead.
                    auto& list = byLayer[textured ? layer : layers];
                    list.insert(list.end(), tri.begin(), tri.end());
                }
            }
        std::vector<GpuVertex> verts;
        std::vector<uint32_t> idx;
        tm->parts.clear();
        for (size_t l = 0; l <= layers; ++l) {
            if (byLayer[l].empty()) continue;
            const TextureCache::Texture* tex =
                l < layers ? textures_->Find(data->terrainLayers[l].diffuseTexture.name) : nullptr;
            // White leaves the texture's colours unchanged; without a texture the triangles get a
            // grass green.
            std::vector<Color> colors(byLayer[l].size() / 3, tex ? Color::white() : Color{0.36f, 0.55f, 0.26f, 1});
            MeshBuilder::Input in;
            in.positions = pos.data();
            in.vertexCount = pos.size();
            in.indices = byLayer[l].data();
            in.triangleCount = byLayer[l].size() / 3;
            in.triangleColors = colors.data();
            in.uvs = uvs.data();
            in.creaseDegrees = 60.0f;
            // Build appends to the shared vectors, so the index count before and after the call
            // marks out this layer's range. Normals are averaged within one call only, not across
            // layers.
            const int first = static_cast<int>(idx.size());
            MeshBuilder::Build(in, verts, idx);
            tm->parts.push_back({tex, first, static_cast<int>(idx.size()) - first});
        }
        if (!tm->mesh) tm->mesh = std::make_unique<GpuMesh>();
        tm->mesh->Upload(verts, idx);
        tm->center = origin + Vector3{data->size.x * 0.5f, data->size.y * 0.5f, data->size.z * 0.5f};
        tm->radius = data->size.magnitude() * 0.5f;
    }
}

// Draws batches, world meshes and terrains with the program already in use. Both passes go through
// here, so what casts a shadow is what was collected for the camera's view. The shadow pass leaves
// out textures, culling and the smear, which belong to the colour pass.
void SceneRenderer::DrawOpaque(ShaderProgram& program, bool shadowPass) {
    (void)program;
    const GpuInstance plain = PlainInstance();
    auto setCull = [&](bool twoSided, bool mirrored) {
        if (shadowPass) return;
        if (twoSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // A placement with a negative determinant reverses the winding on screen, so the front
        // face is swapped to match.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    };
    for (const Batch& b : batches_) {
        const Surface& s = b.surface;
        setCull(s.twoSided, s.mirrored);
        if (!shadowPass) SetTexture(s.texture);
        s.mesh->DrawInstanced(instanceBuffer_, b.first, b.count, s.firstIndex, s.indexCount);
        // A negative index count stands for the whole mesh, so its own triangle count is used.
        CountDraw(s.indexCount < 0 ? s.mesh->triangles() : s.indexCount / 3, b.count);
    }
    setCull(false, false);
    if (!shadowPass) SetTexture(0);
    const GLint smear = shadowPass ? -1 : lit_.Uniform("uSmear");
    for (const WorldDraw& w : worldDraws_) {
        if (!shadowPass) {
            const Color& c = w.source->smearColor;
            // The strength goes in the fourth component; 0 turns the smear off for meshes that do
            // not take part.
            glUniform4f(smear, c.r, c.g, c.b, w.source->smears ? smear_ : 0.0f);
        }
        w.mesh->Draw(plain);
        CountDraw(w.mesh->triangles());
    }
    // The uniform keeps its value between draws, so without this reset the last mesh's smear would
    // carry over to the terrain and all later passes.
    if (!shadowPass) glUniform4f(smear, 0, 0, 0, 0);
    for (const TerrainMesh& t : terrains_) {
        if (!t.mesh) continue;
        for (const auto& part : t.parts) {
            if (!shadowPass) SetTexture(SceneryTexture(part.texture));
            t.mesh->Draw(plain, part.first, part.count);
            CountDraw(part.count / 3);
        }
    }
    if (!shadowPass) SetTexture(0);
}

// Fills the uniforms that stay the same for the whole colour pass. lit_ must be in use, since
// glUniform calls go to the current program, and the shadow map must already be drawn.
void SceneRenderer::SetSceneUniforms(const View& v) {
    ShaderProgram& p = lit_;
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, v.viewProj.m);
    Uniform3(p, "uCameraPos", v.camPos);
    Uniform3(p, "uCameraForward", v.forward);
    Uniform3(p, "uToSun", -RenderSettings::sunDirection.normalized());
    glUniform1f(p.Uniform("uSun"), RenderSettings::sunIntensity);
    // The scenes give their ambient level as it should look; the light adds up in linear terms.
    glUniform1f(p.Uniform("uAmbient"), ToLinear(RenderSettings::ambientIntensity));
    // Faces turned up get the sky's light, a little blue; faces turned down the ground's.
    Uniform3(p, "uSkyAmbient", Tint(RenderSettings::skyTopColor, 0.25f, 1.15f));
    Uniform3(p, "uGroundAmbient", Tint(RenderSettings::groundColor, 0.15f, 1.05f));
    glUniform1i(p.Uniform("uFogOn"), v.fog ? 1 : 0);
    Uniform3(p, "uFogColor", RenderSettings::fogColor);
    glUniform2f(p.Uniform("uFog"), v.fogStart, v.fogInvRange);
    // These are texture units, not texture names: unit 0 for an object's picture, unit 1 for the
    // shadow map. The active unit is set back to 0 after the map is bound.
    glUniform1i(p.Uniform("uTexture"), 0);
    glUniform1i(p.Uniform("uShadowMap"), 1);
    glUniform1i(p.Uniform("uShadowOn"), shadowOn_ ? 1 : 0);
    glUniform1i(p.Uniform("uGround"), 0);
    if (shadowOn_) {
        Mat4 m = shadowMap_.TextureMatrix();
        glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, m.m);
        glUniform1f(p.Uniform("uShadowTexel"), shadowMap_.texel());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
        glActiveTexture(GL_TEXTURE0);
    }
    // The nearest lights whose reach is in view.
    struct Near {
        float distance;
        const Light* light;
    };
    std::vector<Near> lights;
    for (Light* l : Light::allLights()) {
        if (!l->enabled() || !l->gameObject->activeInHierarchy() || l->intensity <= 0 || l->range <= 0) continue;
        Vector3 pos = l->transform->position();
        // The light's range serves as its sphere: a lamp outside the picture still counts while
        // its reach touches the view.
        if (!Visible(pos, l->range, v)) continue;
        lights.push_back({(pos - v.camPos).magnitude(), l});
    }
    std::sort(lights.begin(), lights.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
    // Sorted by distance, so when there are more than 16 lights in reach the farthest are dropped.
    const int count = std::min(static_cast<int>(lights.size()), kMaxLights);
    float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {};
    for (int i = 0; i < count; ++i) {
        const Light* l = lights[i].light;
        Vector3 lp = l->transform->position();
        // Four floats per light: the position, then the range. In the colour array the fourth
        // stays 0.
        pos[i * 4] = lp.x, pos[i * 4 + 1] = lp.y, pos[i * 4 + 2] = lp.z, pos[i * 4 + 3] = l->range;
        col[i * 4] = ToLinear(l->color.r) * l->intensity;
        col[i * 4 + 1] = ToLinear(l->color.g) * l->intensity;
        col[i * 4 + 2] = ToLinear(l->color.b) * l->intensity;
    }
    glUniform1i(p.Uniform("uLightCount"), count);
    if (count) {
        glUniform4fv(p.Uniform("uLightPos[0]"), count, pos);
        glUniform4fv(p.Uniform("uLightColor[0]"), count, col);
    }
}

void SceneRenderer::DrawSky(const View& v) {
    Color top = RenderSettings::skyTopColor, bottom = RenderSettings::skyBottomColor;
    // An enabled skybox with a sky material on the camera's object replaces the colours from the
    // render settings.
    if (Camera* cam = Camera::main())
        if (auto* sky = cam->gameObject->GetComponent<Skybox>();
            sky && sky->enabled() && sky->material && sky->material->isSky) {
            top = sky->material->skyTopColor;
            bottom = sky->material->skyHorizonColor;
        }
    // Drawn first and without touching the depth buffer, so everything after it covers it. Both
    // settings must be back on before the opaque pass.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky_.Use();
    Uniform3(sky_, "uRight", v.right);
    Uniform3(sky_, "uUp", v.up);
    Uniform3(sky_, "uForward", v.forward);
    glUniform2f(sky_.Uniform("uTan"), v.tanX, v.tanY);
    Uniform3(sky_, "uTop", top);
    Uniform3(sky_, "uBottom", bottom);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawGround(const View& v) {
    // Seen from its own height or from below there is no upper side to show.
    if (!RenderSettings::ground || v.camPos.y <= RenderSettings::groundHeight) return;
    const float tile = std::max(0.01f, RenderSettings::groundTileSize);
    unsigned texture = 0;
    Vector2 uv{1.0f / tile, 1.0f / tile};
    if (const Material* gm = RenderSettings::groundMaterial; gm && textures_)
        if (const TextureCache::Texture* t = textures_->Find(gm->mainTexture.name)) {
            texture = SceneryTexture(t);
            // Repeats per world unit: a tile of 4 with a texture scale of 2 gives 0.5, one repeat
            // every 2 units.
            uv = {gm->mainTextureScale.x / tile, gm->mainTextureScale.y / tile};
        }
    // 1 selects the ground without a texture, 2 with one. It is set back to 0 at the end so that
    // the objects drawn next are shaded normally.
    glUniform1i(lit_.Uniform("uGround"), texture ? 2 : 1);
    Uniform3(lit_, "uGroundA", RenderSettings::groundColor);
    Uniform3(lit_, "uGroundB", RenderSettings::groundColor2);
    glUniform2f(lit_.Uniform("uGroundUv"), uv.x, uv.y);
    SetTexture(texture);
    // A backdrop, as the sky: behind everything, even what reaches below it (the track beds are laid
    // at the ground's own height). Pushed to the far plane, it passes the depth test only where
    // nothing was drawn, so the pixels the scene covers are not shaded twice.
    glDepthMask(GL_FALSE);
    // With both ends at 1, each ground pixel has depth 1, which GL_LEQUAL accepts only where the
    // buffer still holds its cleared value. The full range has to be restored before anything else
    // is drawn.
    glDepthRange(1.0, 1.0);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // The square is centred under the camera and reaches a little past the far distance on each
    // side, so its edge is not seen ahead.
    const float half = v.maxZ * 1.05f;
    Mat4 place =
        Mat4::TRS({v.camPos.x, RenderSettings::groundHeight, v.camPos.z}, Quaternion::identity(), {half, 1, half});
    groundMesh_.Draw(InstanceOf(place, Color::white(), {1, 1}, {0, 0}, false));
    CountDraw(2);
    glDepthRange(0.0, 1.0);
    glDepthMask(GL_TRUE);
    glUniform1i(lit_.Uniform("uGround"), 0);
    SetTexture(0);
}

// Relies on lit_ still being in use and on the opaque depth. Instances are drawn singly, because
// the order from far to near has to hold across different meshes.
void SceneRenderer::DrawTranslucent(const View& v) {
    (void)v;
    if (translucent_.empty()) return;
    std::sort(translucent_.begin(), translucent_.end(),
              [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque objects hide these, but not written: one translucent
    // surface must not cut out another.
    glDepthMask(GL_FALSE);
    for (const Translucent& t : translucent_) {
        const Surface& s = t.surface;
        if (s.twoSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace(s.mirrored ? GL_CCW : GL_CW);
        SetTexture(s.texture);
        s.mesh->Draw(t.instance, s.firstIndex, s.indexCount);
        CountDraw(s.indexCount < 0 ? s.mesh->triangles() : s.indexCount / 3);
    }
    SetTexture(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws light halos and particles as flat polygons facing the camera, gathered into one mesh and
// one draw each frame.
void SceneRenderer::DrawBillboards(const View& v) {
    struct Board {
        Vector3 center;
        float size;
        Color color;
        int sides;
        float depth;
    };
    std::vector<Board> boards;
    // An estimate of the scene's brightness, as these are drawn unlit: ambient 0.4 and sun 1 give
    // 1.0. Colours that rise above 1 are clamped when packed into bytes.
    const float sunLight = RenderSettings::ambientIntensity + RenderSettings::sunIntensity * 0.6f;
    auto add = [&](Vector3 c, float size, Color color, bool emissive, int sides) {
        // Size is the diameter, so using it as the radius keeps boards whose edge is still in
        // view.
        if (color.a <= 0.002f || !Visible(c, size, v)) return;
        if (!emissive) color = {color.r * sunLight, color.g * sunLight, color.b * sunLight, color.a};
        boards.push_back({c, size, color, sides, Vector3::Dot(c - v.camPos, v.forward)});
    };
    for (Light* l : Light::allLights()) {
        if (!l->drawHalo || !l->enabled() || !l->gameObject->activeInHierarchy() || l->intensity <= 0.01f) continue;
        Color glow = l->color;
        // An intensity of 1 gives an alpha of 0.6 and, below, a size of 1.5.
        glow.a = Mathf::Clamp01(0.25f + 0.35f * l->intensity);
        add(l->transform->position(), 0.6f + 0.9f * l->intensity, glow, true, 8);
    }
    for (ParticleSystem* ps : ParticleSystem::all()) {
        if (!ps->gameObject->activeInHierarchy() || ps->particles().empty()) continue;
        for (const auto& p : ps->particles()) {
            float t = Mathf::Clamp01(p.age / p.lifetime);
            Color c = Color::Lerp(ps->startColor, ps->endColor, t);
            add(p.position, ps->startSize + (ps->endSize - ps->startSize) * t, c, ps->emissive, 6);
        }
    }
    if (boards.empty()) return;
    // Far first, so nearer glows blend over farther ones.
    std::sort(boards.begin(), boards.end(), [](const Board& a, const Board& b) { return a.depth > b.depth; });
    std::vector<GpuVertex> verts;
    std::vector<uint32_t> idx;
    for (const Board& b : boards) {
        const uint32_t base = static_cast<uint32_t>(verts.size());
        for (int i = 0; i < b.sides; ++i) {
            float a = (static_cast<float>(i) + 0.5f) * 2.0f * Mathf::PI / static_cast<float>(b.sides);
            // Corners are set along the camera's own right and up axes, which turns the polygon to
            // the screen.
            Vector3 p = b.center + (v.right * std::cos(a) + v.up * std::sin(a)) * (b.size * 0.5f);
            GpuVertex gv{{p.x, p.y, p.z}, {-v.forward.x, -v.forward.y, -v.forward.z}, {0, 0}, {}};
            MeshBuilder::SetColor(gv, b.color);
            verts.push_back(gv);
        }
        // A fan from the first corner: 8 sides give 6 triangles. Culling is off for this draw, so
        // the winding does not matter.
        for (int i = 1; i + 1 < b.sides; ++i) idx.insert(idx.end(), {base, base + i + 1, base + i});
    }
    billboardMesh_.Upload(verts, idx);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Marked unlit because the colours already include their brightness; lighting them again would
    // count it twice.
    GpuInstance unlit = PlainInstance();
    unlit.flags[0] = 1;
    billboardMesh_.Draw(unlit);
    CountDraw(billboardMesh_.triangles());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
