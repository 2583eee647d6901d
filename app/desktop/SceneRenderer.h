#pragma once
// The software 3D view: sky gradient and ground as background, then every active ShapeRenderer
// (and the track meshes) as flat-shaded triangles lit by the sun, fogged by distance, clipped at
// the near plane and painted back to front from the active camera.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/Rasterizer.h"
#include "app/desktop/TextureCache.h"
#include "engine/core/Math.h"

class Material;
class MeshRenderer;
struct Mesh;
class PixelBuffer;
class Transform;
class Camera;

class SceneRenderer {
public:
    struct Stats {
        int shapes = 0;     // shape renderers that reached the triangle stage
        int triangles = 0;  // triangles painted (after culling and clipping)
        double milliseconds = 0;
    };
    // Text to draw on a shape's face (a board's number), in pixels of the frame.
    struct Label {
        float x = 0, y = 0, height = 0;
        float width = 0;  // of the face on screen: the text is made smaller to fit it
        float depth = 0;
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
        // Textured meshes (terrain): one texture per triangle, coordinates per vertex in repeats.
        std::vector<const TextureCache::Texture*> textures;  // per triangle; null: plain colour
        std::vector<Vector2> uvs;                            // per vertex
    };

    // Draws the scene as the active camera sees it; only the sky and ground when there is none.
    void Render(PixelBuffer& buf);
    // Meshes drawn with the shapes this frame and every later one, until cleared.
    void SetWorldMeshes(const std::vector<const WorldMesh*>& meshes) { worldMeshes_ = meshes; }

    // Where textures come from; without one every surface is drawn in its plain colour.
    void SetTextures(TextureCache* cache) { textures_ = cache; }
    TextureCache* textures() const { return textures_; }

    const Stats& stats() const { return stats_; }
    const std::vector<Label>& labels() const { return labels_; }

private:
    struct Affine {
        float m[3][4];
        Vector3 Apply(Vector3 v) const;
        Vector3 ApplyLinear(Vector3 v) const;
        Affine operator*(const Affine& o) const;
        float Determinant() const;
        float MaxAxisLength() const;
        static Affine From(Vector3 pos, const Quaternion& rot, Vector3 scale);
    };
    struct Tri {
        float xy[6];
        float w[3];
        uint32_t color;
        uint8_t alpha;
        int fill = -1;  // index into fills_ for a textured triangle
        float uw[3], vw[3];
    };
    // A surface's texture as Submit sees it.
    struct Surface {
        const TextureCache::Texture* texture = nullptr;
        Vector2 scale{1, 1}, offset{0, 0};
        const Vector2* perVertex = nullptr;  // coordinates per vertex; else from the unit shape's faces
        const TextureCache::Texture* const* perTriangle = nullptr;
    };
    struct View;

    void PaintBackground(PixelBuffer& buf, const View& v);
    void Visit(Transform* t, const Affine& parentToView, const View& v);
    bool SphereVisible(Vector3 c, float r, const View& v) const;
    void Submit(const Vector3* verts, size_t vertCount, const uint32_t* tris, const uint16_t* tris16, size_t triCount,
                const Affine& toView, const Color* perTri, Color color, bool emissive, bool twoSided, int order,
                const View& v, const Surface* surface = nullptr);
    void Emit(const Vector3* p, int n, Color lit, uint8_t alpha, int order, const View& v,
              const TextureCache::Texture* tex = nullptr, const Vector2* uv = nullptr);
    void DrawModel(MeshRenderer& mr, const Affine& toView, const View& v);
    void DrawParticles(const View& v);
    void DrawHalos(const View& v);
    void DrawTerrains(const View& v);
    void Billboard(Vector3 center, float size, Color color, bool emissive, const View& v, int sides);
    float PointLight(Vector3 p, Vector3 n, const View& v) const;

    static constexpr int kGroundFogSteps = 24;
    struct ShadedGround {
        std::vector<uint32_t> texels;  // lit and fogged, made when a row first needs them
        uint32_t average = 0;
    };
    std::array<ShadedGround, kGroundFogSteps> groundShaded_;
    static const uint32_t* GroundTexels(std::array<ShadedGround, kGroundFogSteps>& cache, int fog,
                                        const TextureCache::Texture& tex, float light, const Color& fogColor);

    TextureCache* textures_ = nullptr;
    std::vector<TextureFill> fills_;
    struct ViewLight {
        Vector3 pos;
        float range, intensity;
    };
    std::vector<ViewLight> lights_;
    struct TerrainMesh {
        const void* data = nullptr;
        int version = -1;
        Vector3 origin;
        WorldMesh mesh;
        std::vector<std::string> layerNames;
    };
    std::vector<TerrainMesh> terrains_;
    // A model's positions and per-triangle colours, made on first sight (models live for the run).
    struct FlatModel {
        std::vector<Vector3> positions;
        std::vector<Color> colors;
    };
    std::map<const Mesh*, FlatModel> flatModels_;
    std::vector<Color> tinted_;

    std::vector<Tri> tris_;
    std::vector<std::pair<uint64_t, uint32_t>> order_;
    std::vector<Vector3> scratch_;
    std::vector<const WorldMesh*> worldMeshes_;
    std::vector<Label> labels_;
    Stats stats_;
};
