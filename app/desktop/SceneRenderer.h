#pragma once
// The 3D view on the GPU: the sky, the ground, every active ShapeRenderer and MeshRenderer
// (instanced, one draw per mesh, submesh and surface), the track and terrain meshes (uploaded once), glows and
// particles, lit per pixel by the sun (with a shadow map that follows the view), the sky's ambient and the point
// lights, fogged by distance. Draws into whatever framebuffer is bound.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/GpuMesh.h"
#include "app/desktop/Mat4.h"
#include "app/desktop/ShaderProgram.h"
#include "app/desktop/ShadowMap.h"
#include "app/desktop/TextureCache.h"
#include "engine/core/Math.h"

class Component;
class GpuTextures;
class MeshRenderer;
class ShapeRenderer;
struct Mesh;
class Transform;

class SceneRenderer {
public:
    struct Stats {
        int shapes = 0;     // shape renderers drawn (after culling)
        int triangles = 0;  // triangles sent to the GPU, shadow pass included
        int drawCalls = 0;
        double milliseconds = 0;
    };
    // Text to draw on a shape's face (a board's number), in pixels of the frame.
    struct Label {
        float x = 0, y = 0, height = 0;
        float width = 0;      // of the face on screen: the text is made smaller to fit it
        float depth = 0;      // view depth of the face's nearest corner
        float clipDepth = 0;  // the same as the depth buffer holds it (-1..1)
        std::string text;
        Color color;
    };
    // Geometry already in world space, given per triangle with its own colour (the tracks).
    struct WorldMesh {
        std::vector<Vector3> vertices;
        std::vector<std::array<uint32_t, 3>> triangles;
        std::vector<Color> colors;  // one per triangle
        Vector3 center;             // bounding sphere, for culling
        float radius = 0;
        int sortingOrder = 0;
        float maxDistance = 0;  // not drawn beyond this view depth (0: no limit of its own)
        uint64_t serial = 0;    // new for every rebuilt mesh: the GPU copy follows it
        // A fine pattern (sleepers on their bed) that runs together into smearColor near a camera
        // moving fast (Camera::motionSmear).
        bool smears = false;
        Color smearColor;
    };

    SceneRenderer();
    ~SceneRenderer();
    // Draws the scene as the active camera sees it; only the sky and ground when there is none.
    void Render(int width, int height);
    // Meshes drawn with the shapes this frame and every later one, until cleared.
    void SetWorldMeshes(const std::vector<const WorldMesh*>& meshes) { worldMeshes_ = meshes; }
    void SetTextures(TextureCache* cache, GpuTextures* gpu) {
        textures_ = cache;
        gpu_ = gpu;
    }
    // Builds the lit program from another fragment source (a test of the failure path).
    void ReplaceSceneShader(const std::string& fragment);
    bool sceneShaderFailed() const { return lit_.standIn(); }

    const Stats& stats() const { return stats_; }
    const std::vector<Label>& labels() const { return labels_; }
    bool shadowsOn() const { return shadowOn_; }

private:
    struct View;
    // What one draw of a mesh needs besides its instances.
    struct Surface {
        const GpuMesh* mesh;
        unsigned texture;
        bool mirrored, twoSided;
        int firstIndex = 0, indexCount = -1;  // a submesh, or the whole mesh
    };
    struct Batch {
        Surface surface;
        size_t first;
        int count;
    };
    struct Translucent {
        Surface surface;
        float depth;
        GpuInstance instance;
    };
    // A model on the GPU: its mesh and, per submesh, the texture and colours.
    struct Model {
        std::unique_ptr<GpuMesh> mesh;
        struct Part {
            int firstIndex, indexCount;
            const void* image;  // pixels of its texture, or null
            int width, height;
            Color color;
            bool unlit;
        };
        std::vector<Part> parts;
    };
    struct UploadedMesh {
        uint64_t serial = 0;
        std::unique_ptr<GpuMesh> mesh;
        bool seen = false;
    };
    struct TerrainMesh {
        const void* data = nullptr;
        int version = -1;
        Vector3 origin;
        std::vector<std::string> layerNames;
        std::unique_ptr<GpuMesh> mesh;
        // One range of indices per texture layer (the plain green one last).
        struct Part {
            const TextureCache::Texture* texture;
            int first, count;
        };
        std::vector<Part> parts;
        Vector3 center;
        float radius = 0;
    };

    void SetUp(View& v, int width, int height);
    void CollectShapes(const View& v);
    void CollectShape(ShapeRenderer* sr, const View& v);
    void CollectModel(MeshRenderer* mr, const View& v);
    // The object's placement in the world, or false when it is not to be drawn (not in the shown
    // scenes, or going away).
    static bool Placement(Component* c, Mat4& world);
    void Add(const Surface& s, float depth, bool nudged, const GpuInstance& inst, bool translucent);
    const Model& ModelOf(const Mesh& mesh);
    void AddLabel(const ShapeRenderer& sr, const Mat4& shapeToWorld, const View& v);
    const GpuMesh& UnitMesh(int shape, int segments, bool& twoSided);
    const GpuMesh* WorldGpuMesh(const WorldMesh& m);
    void PrepareTerrains();
    void DrawSky(const View& v);
    void DrawGround(const View& v);
    void DrawOpaque(ShaderProgram& program, bool shadowPass);
    void DrawTranslucent(const View& v);
    void DrawBillboards(const View& v);
    void SetSceneUniforms(const View& v);
    void SetTexture(unsigned texture);
    bool Visible(Vector3 worldCenter, float radius, const View& v) const;
    unsigned SceneryTexture(const TextureCache::Texture* t);
    void CountDraw(int triangles, int instances = 1);

    ShaderProgram lit_, shadow_, sky_;
    ShadowMap shadowMap_;
    bool shadowOn_ = false;
    unsigned skyVao_ = 0;
    unsigned instanceBuffer_ = 0;
    TextureCache* textures_ = nullptr;
    GpuTextures* gpu_ = nullptr;

    std::map<uint64_t, std::unique_ptr<GpuMesh>> unitMeshes_;
    std::map<const WorldMesh*, UploadedMesh> worldUploads_;
    std::vector<TerrainMesh> terrains_;
    GpuMesh groundMesh_, billboardMesh_;

    // This frame's draws.
    std::vector<GpuInstance> instances_;
    std::vector<Batch> batches_;
    std::vector<Translucent> translucent_;
    std::map<const Mesh*, Model> models_;
    struct Pending {
        uint64_t key;
        Surface surface;
        float depth;
        GpuInstance instance;
    };
    std::vector<Pending> pending_;
    struct WorldDraw {
        const GpuMesh* mesh;
        int order;
        float depth;
        const WorldMesh* source;
    };
    std::vector<WorldDraw> worldDraws_;
    std::vector<const WorldMesh*> worldMeshes_;
    std::vector<Label> labels_;
    Stats stats_;
    float smear_ = 0;  // the active camera's motionSmear
};
