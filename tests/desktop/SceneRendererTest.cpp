#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/Mat4.h"
#include "app/desktop/RenderTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/spline/SplineTrack.h"
#include "tests/desktop/DesktopFixture.h"

namespace {
class SceneRendererTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        Resize(320, 180);
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform->localPosition = {0, 2, -10};
    }
    ShapeRenderer* AddShape(Vector3 pos, Color color, Vector3 size = {3, 3, 3},
                            ShapeRenderer::Shape shape = ShapeRenderer::Shape::Box) {
        auto* sr = GameObject::Create("shape")->AddComponent<ShapeRenderer>();
        sr->transform->localPosition = pos;
        sr->color = color;
        sr->size = size;
        sr->shape = shape;
        return sr;
    }
    Rgb Mid() const { return Rgb::Of(buf.At(160, 90)); }
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(SceneRendererTest, SkyAboveGroundBelowBoxWhereTheCameraLooks) {
    AddShape({0, 2, 0}, Color::red());
    Render();
    Rgb sky = Rgb::Of(buf.At(160, 2));
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 150);
    Rgb ground = Rgb::Of(buf.At(20, 175));
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);
    Rgb box = Mid();
    EXPECT_GT(box.r, 100);
    EXPECT_LT(box.g, 40);
    EXPECT_LT(box.b, 40);
    EXPECT_EQ(renderer.scene().stats().shapes, 1);
    // Its edges: the front face, 3 units wide at 8.5 units, spans x 132..188 with a 60 degree view.
    auto red = [this](int x) { return Rgb::Of(buf.At(x, 90)).g < 40; };
    EXPECT_TRUE(red(135));
    EXPECT_FALSE(red(128));
    EXPECT_TRUE(red(185));
    EXPECT_FALSE(red(192));
}

TEST_F(SceneRendererTest, NearerShapeCoversFartherOneWhateverTheOrder) {
    // A thin slab in front of a big box, and a roof sitting on a body as the cars have.
    AddShape({0, 2, 0}, Color::blue(), {1, 1, 0.2f});
    AddShape({0, 2, 3}, Color::red(), {6, 6, 1});
    Render();
    EXPECT_GT(Mid().b, 100);
    EXPECT_LT(Mid().r, 40);
    EXPECT_GT(Rgb::Of(buf.At(160, 60)).r, 100);  // the big box around it
}

TEST_F(SceneRendererTest, InactiveAndDisabledShapesAreNotDrawn) {
    ShapeRenderer* a = AddShape({0, 2, 0}, Color::red());
    GameObject* parent = GameObject::Create("parent");
    ShapeRenderer* b = AddShape({0, 2, 0}, Color::green());
    b->transform->SetParent(parent->transform);
    a->gameObject->SetActive(false);
    parent->SetActive(false);
    Render();
    EXPECT_EQ(renderer.scene().stats().shapes, 0);
    parent->SetActive(true);
    b->SetEnabled(false);
    Render();
    EXPECT_EQ(renderer.scene().stats().shapes, 0);
    b->SetEnabled(true);
    Render();
    EXPECT_GT(Mid().g, 100);
}

TEST_F(SceneRendererTest, CutawayRoofGivesWayOnlyToACameraAboveItsTop) {
    // A red roof (4 to 6 high) over a green floor.
    AddShape({0, 0, 0}, Color::green(), {20, 1, 20});
    ShapeRenderer* roof = AddShape({0, 5, 0}, Color::red(), {20, 2, 20});
    roof->cutaway = true;
    struct Case {
        float cameraY, pitch;
        bool roofShows;
    };
    // High over it and just over its top the view goes through to the floor; under it, looking
    // up, the roof is there.
    for (Case c : {Case{12, 90, false}, Case{6.2f, 90, false}, Case{3, -90, true}}) {
        camera->transform->localPosition = {0, c.cameraY, 0};
        camera->transform->localRotation = Quaternion::Euler(c.pitch, 0, 0);
        Render();
        EXPECT_EQ(Mid().r > 100, c.roofShows) << "camera at " << c.cameraY;
        if (!c.roofShows) {
            EXPECT_GT(Mid().g, 100) << "camera at " << c.cameraY;
        }
    }
    // A plain roof hides the floor from above.
    camera->transform->localPosition = {0, 12, 0};
    camera->transform->localRotation = Quaternion::Euler(90, 0, 0);
    roof->cutaway = false;
    Render();
    EXPECT_GT(Mid().r, 100);
}

TEST_F(SceneRendererTest, EmissiveShapesIgnoreTheLightFogTintsFarOnes) {
    RenderSettings::sunIntensity = 0.0f;
    RenderSettings::ambientIntensity = 0.3f;
    ShapeRenderer* lamp = AddShape({0, 2, 0}, {0.1f, 1.0f, 0.1f});
    lamp->emissive = true;
    Render();
    EXPECT_GT(Mid().g, 240);
    lamp->emissive = false;
    Render();
    EXPECT_LT(Mid().g, 90);

    // Halfway through the fog, a black box is half the fog's colour.
    lamp->emissive = true;
    lamp->color = Color::black();
    RenderSettings::fogColor = {1, 1, 1};
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 20;
    lamp->transform->localPosition = {0, 2, 0};  // its front face is 8.5 units from the camera
    Render();
    EXPECT_NEAR(Mid().r, 108, 12);
}

TEST_F(SceneRendererTest, ShapesCrossingTheNearPlaneAreClippedNotLost) {
    // The camera stands inside a plane-filling slab: only its far part is in front.
    RenderSettings::fog = false;
    auto* floor = AddShape({0, 1, -10}, {0.9f, 0.8f, 0.1f}, {40, 0.5f, 40});
    (void)floor;
    camera->transform->localPosition = {0, 3, -10};
    camera->transform->localRotation = Quaternion::Euler(60, 0, 0);  // looking down steeply
    Render();
    Rgb c = Mid();
    EXPECT_GT(c.r, 150);
    EXPECT_GT(c.g, 130);
    EXPECT_LT(c.b, 60);
    EXPECT_GT(renderer.scene().stats().triangles, 0);
}

TEST_F(SceneRendererTest, RolledCameraTiltsTheHorizon) {
    RenderSettings::groundColor = RenderSettings::groundColor2 = {0.2f, 0.6f, 0.2f};
    camera->transform->localRotation = Quaternion::Euler(0, 0, 30);
    Render();
    // The camera's right side tips up, so at the same row the left shows ground, the right sky.
    auto isGround = [](Rgb p) { return p.g > p.b; };
    EXPECT_TRUE(isGround(Rgb::Of(buf.At(5, 70))));
    EXPECT_FALSE(isGround(Rgb::Of(buf.At(314, 70))));
    EXPECT_TRUE(isGround(Rgb::Of(buf.At(160, 100))));
    EXPECT_FALSE(isGround(Rgb::Of(buf.At(160, 80))));
}

TEST_F(SceneRendererTest, BoardLabelsAreProjectedOntoTheFace) {
    ShapeRenderer* board = AddShape({0, 2, 0}, Color::white(), {3, 3, 0.1f});
    board->label = "40";
    board->emissive = true;  // pure white, so the number's pixels are the only others
    board->transform->localRotation = Quaternion::Euler(0, 180, 0);  // its +Z face towards the camera
    Render();
    ASSERT_EQ(renderer.scene().labels().size(), 1u);
    const auto& l = renderer.scene().labels()[0];
    EXPECT_NEAR(l.x, 160, 1);
    EXPECT_NEAR(l.y, 90, 1);
    EXPECT_GT(l.height, 20);
    EXPECT_NEAR(l.width, 47, 2);  // 3 wide at 9.95 from the eye
    // The number's dark pixels are drawn on the white face.
    EXPECT_GT(CountNot(140, 80, 180, 100, Snapshot::Pack(Color::white())), 20);
    // A word too long for the face is made smaller to fit it: nothing drawn beside the board.
    board->label = "";
    Render();
    std::vector<uint32_t> plain = buf.pixels;
    board->label = "STATION";
    Render();
    int outside = 0, inside = 0;
    for (int y = 0; y < buf.height; ++y)
        for (int x = 0; x < buf.width; ++x) {
            bool changed = buf.At(x, y) != plain[static_cast<size_t>(y) * buf.width + x];
            (x < 136 || x > 184 ? outside : inside) += changed;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 10);
    board->label = "40";
    // Something in front of the board hides its number too.
    ShapeRenderer* wall = AddShape({0, 2, -2}, Color::white(), {2, 2, 0.1f});
    wall->emissive = true;
    Render();
    EXPECT_EQ(CountNot(140, 80, 180, 100, Snapshot::Pack(Color::white())), 0);
    wall->gameObject->SetActive(false);
    // A board seen from behind shows no number.
    board->transform->localRotation = Quaternion::identity();
    Render();
    EXPECT_TRUE(renderer.scene().labels().empty());
}

TEST_F(SceneRendererTest, LevelSizedSceneRendersWithTracksAndHud) {
    Destroy(camera->gameObject);
    h.Step();
    RenderTestScene::Build();
    RenderTestScene::BuildHud();
    h.Step();
    Resize(1280, 720);
    Render();
    EXPECT_GT(renderer.scene().stats().triangles, 1000);
    EXPECT_GT(renderer.tracks().triangleCount(), 1000u);
    EXPECT_GE(renderer.ui().drawnElements(), 8);
    // Tracks are meshed once, not every frame.
    const auto* first = renderer.tracks().Update().front();
    EXPECT_EQ(renderer.tracks().Update().front(), first);
}

namespace {
// A 2 x 2 checker of pure red and blue squares, put in the cache as a scenery texture would be.
// Each square is 8 x 8 texels, so filtering blends only along their edges.
TextureCache::Texture Checker() {
    TextureCache::Texture t;
    t.width = t.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t.pixels.push_back(((x / 8) ^ (y / 8)) ? 0xFF0000FFu : 0xFFFF0000u);
    return t;
}
bool Reddish(Rgb c) { return c.r > 2 * c.b && c.r > 60; }
bool Bluish(Rgb c) { return c.b > 2 * c.r && c.b > 60; }
}  // namespace

// The terrain seen from above: its texture repeats every tile across the region it covers, the
// pattern in place (perspective-correct), and the ground beyond it untouched.
TEST_F(SceneRendererTest, TerrainRegionShowsItsLayerTextureTiledAcrossIt) {
    RenderSettings::fog = false;
    renderer.textures().Put("checker", Checker());
    GameObject* dataObj = GameObject::Create("terrainData");
    auto* data = dataObj->AddComponent<TerrainData>();
    data->size = {20, 1, 20};
    data->heightmapResolution = 3;
    data->heights.assign(9, 0.0f);
    data->SetTerrainLayers({{{"checker"}, {10, 10}}});
    GameObject* t = Terrain::CreateTerrainGameObject(data);
    t->transform->SetPosition({-10, 0.01f, -10});
    camera->transform->localPosition = {0, 30, 0};
    camera->transform->SetEulerAngles({90, 0, 0});  // straight down, +Z up the picture
    Render();
    // 20 units cover 2 tiles of 2 x 2 squares: squares 5 units wide. At 30 units with a 60 degree
    // view the picture is 34.6 units tall (180 px): about 26 px a texel, centred on the middle.
    auto at = [this](float x, float z) {
        float px = 160 + x * 180.0f / 34.64f, py = 90 - z * 180.0f / 34.64f;
        return Rgb::Of(buf.At(static_cast<int>(px), static_cast<int>(py)));
    };
    // The texture's first square is red: at world x, z in [0, 5) from the terrain's corner.
    EXPECT_TRUE(Reddish(at(-7.5f, -7.5f)));
    EXPECT_TRUE(Bluish(at(-2.5f, -7.5f)));
    EXPECT_TRUE(Bluish(at(-7.5f, -2.5f)));
    EXPECT_TRUE(Reddish(at(2.5f, 2.5f)));  // the second tile starts again with red
    EXPECT_TRUE(Bluish(at(7.5f, 2.5f)));
    Rgb outside = at(14.0f, 0.0f);  // past the terrain's edge: the ground
    EXPECT_FALSE(Reddish(outside) || Bluish(outside));
    EXPECT_GT(outside.g, outside.r);
}

TEST_F(SceneRendererTest, MaterialTilingAndOffsetMoveTheTextureOnAShape) {
    RenderSettings::fog = false;
    renderer.textures().Put("checker", Checker());
    Material* m = Material::Get("test_checker");
    m->mainTexture.name = "checker";
    m->mainTextureScale = {1, 1};
    m->mainTextureOffset = {0, 0};
    ShapeRenderer* plate = AddShape({0, 2, 0}, Color::white(), {8, 8, 0.2f});
    plate->emissive = true;  // the texture as it is, unlit
    plate->material = m;
    camera->transform->localPosition = {0, 2, -10};
    Render();
    // The face seen is the -Z one: its u runs with x, v with y; the first square red at bottom-left.
    Rgb lowLeft = Rgb::Of(buf.At(140, 105)), lowRight = Rgb::Of(buf.At(180, 105));
    EXPECT_TRUE(Reddish(lowLeft));
    EXPECT_TRUE(Bluish(lowRight));
    // An offset of half the texture shifts the pattern by one square: a quarter of the face.
    m->mainTextureOffset = {0.5f, 0};
    Render();
    EXPECT_TRUE(Bluish(Rgb::Of(buf.At(140, 105))));
    Material::ClearAll();
}

TEST_F(SceneRendererTest, LightsGlowAndParticlesShowAsBillboards) {
    RenderSettings::fog = false;
    GameObject* lamp = GameObject::Create("lamp");
    lamp->transform->SetPosition({-2, 2, 0});
    auto* light = lamp->AddComponent<Light>();
    light->color = {1, 1, 0, 1};
    light->intensity = 2;
    GameObject* smoke = GameObject::Create("smoke");
    smoke->transform->SetPosition({2, 2, 0});
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->startSize = ps->endSize = 1.5f;
    ps->startColor = ps->endColor = {1, 0, 1, 1};
    ps->emissive = true;
    ps->Emit(1);
    Render();
    // The lamp 2 left at 10: about 29 px left of the middle; the puff as far right.
    Rgb glow = Rgb::Of(buf.At(131, 90)), puff = Rgb::Of(buf.At(189, 90));
    EXPECT_GT(glow.r, 150);
    EXPECT_GT(glow.g, 150);
    EXPECT_LT(glow.b, glow.r);
    EXPECT_GT(puff.r, 200);
    EXPECT_GT(puff.b, 200);
    EXPECT_LT(puff.g, 60);
    light->intensity = 0;
    ps->Clear();
    Render();
    EXPECT_LT(Rgb::Of(buf.At(131, 90)).g, 150);
    EXPECT_LT(Rgb::Of(buf.At(189, 90)).r, 150);
}

// The sun from the left at 45 degrees: a box standing on the ground throws its shadow to its
// right, where the camera above sees darker ground than on its left.
TEST_F(SceneRendererTest, ABoxCastsItsShadowOnTheGround) {
    RenderSettings::fog = false;
    RenderSettings::groundColor = RenderSettings::groundColor2 = {0.6f, 0.6f, 0.6f};
    RenderSettings::sunDirection = {1, -1, 0};
    AddShape({0, 2, 0}, Color::white(), {2, 4, 2});
    camera->transform->localPosition = {0, 10, -10};
    camera->transform->localRotation = Quaternion::Euler(40, 0, 0);
    auto ground = [&](Vector3 w) {
        Mat4 view = Mat4::View(camera->transform->position(), camera->transform->right(), camera->transform->up(),
                               camera->transform->forward());
        Vector3 p = view.Point(w);
        float focal = 90.0f / std::tan(30.0f * Mathf::Deg2Rad);
        return Rgb::Of(buf.At(static_cast<int>(160 + p.x / p.z * focal), static_cast<int>(90 - p.y / p.z * focal)));
    };
    Render();
    ASSERT_TRUE(renderer.scene().shadowsOn());
    Rgb shade = ground({3, 0, 0}), lit = ground({-3, 0, 0});
    EXPECT_LT(shade.g + 30, lit.g) << "shadow " << shade.g << " lit " << lit.g;
    // Without the sun there is no shadow to throw: the two patches look alike.
    RenderSettings::sunIntensity = 0;
    Render();
    EXPECT_FALSE(renderer.scene().shadowsOn());
    EXPECT_NEAR(ground({3, 0, 0}).g, ground({-3, 0, 0}).g, 6);
}

// A scene shader the driver refuses: one error line naming it, and every shape still drawn, in
// the grey stand-in, over the sky.
TEST_F(SceneRendererTest, AShaderThatDoesNotBuildLeavesAGreyStandIn) {
    AddShape({0, 2, 0}, Color::red());
    Log::ClearCapture();
    renderer.scene().ReplaceSceneShader("out vec4 fragColor;\nvoid main() { fragColor = no_such_thing; }\n");
    EXPECT_TRUE(renderer.scene().sceneShaderFailed());
    std::string errors = CapturedErrors();
    EXPECT_NE(errors.find("Render: shader \"scene\" did not build"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    Render();
    Rgb box = Mid();
    EXPECT_NEAR(box.r, 128, 4);
    EXPECT_NEAR(box.g, 128, 4);
    EXPECT_NEAR(box.b, 128, 4);
    Rgb sky = Rgb::Of(buf.At(160, 2));
    EXPECT_GT(sky.b, sky.r);
}

// A white plate tilted across a black sky: drawn unsmoothed its slanted edges step from white to sky
// in one pixel; smoothed, by samples or by the pass in their place, they pass through blends.
TEST_F(SceneRendererTest, SmoothingBlendsSlantedEdgesBySamplesOrByThePass) {
    RenderSettings::fog = false;
    RenderSettings::ground = false;
    RenderSettings::skyTopColor = RenderSettings::skyBottomColor = Color::black();
    camera->transform->localPosition = {0, 0, -10};
    ShapeRenderer* plate = AddShape({0, 0, 0}, Color::white(), {4, 4, 0.2f});
    plate->emissive = true;
    plate->transform->localRotation = Quaternion::Euler(0, 0, 25);
    // Pixels of the band across the plate's middle that are neither plate nor sky.
    auto blends = [this] {
        int n = 0;
        for (int y = 60; y < 120; ++y)
            for (int x = 100; x < 220; ++x) {
                Rgb p = Rgb::Of(buf.At(x, y));
                n += p.r > 30 && p.r < 225;
            }
        return n;
    };
    QualitySettings::SetQualityLevel(1);
    Render();
    const int hard = blends();
    EXPECT_LT(hard, 20);
    EXPECT_FALSE(renderer.smoothingPass());
    EXPECT_EQ(renderer.samples(), 0);
    QualitySettings::SetQualityLevel(6);
    renderer.SetSmoothing(FrameTarget::Smoothing::Pass);
    Render();
    EXPECT_TRUE(renderer.smoothingPass());
    EXPECT_GT(blends(), hard + 80) << "by the pass";
    renderer.SetSmoothing(FrameTarget::Smoothing::Samples);
    Render();
    EXPECT_GT(renderer.samples(), 1);
    EXPECT_GT(blends(), hard + 60) << "by samples";
}

// Sleepers on their bed run together near a camera that moves fast (its motionSmear); far off,
// and for a camera at rest, they stay as they are.
TEST_F(SceneRendererTest, SleepersRunTogetherNearAFastCameraOnly) {
    RenderSettings::fog = false;
    GameObject::Create("track")->AddComponent<SplineTrack>()->SetPoints(
        {{0, 0.28f, -20}, {0, 0.28f, 80}, {0, 0.28f, 180}});
    h.Step();
    // Brightness spread down the track's middle, and the rows by the horizon, well over 100 m away.
    auto look = [&](float smear, float& spread, std::vector<uint32_t>& far) {
        camera->motionSmear = smear;
        Render();
        std::vector<float> lum;
        for (int y = 130; y < 180; ++y) {
            Rgb c = Rgb::Of(buf.At(160, y));
            lum.push_back(0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
        }
        float mean = 0, var = 0;
        for (float l : lum) mean += l / lum.size();
        for (float l : lum) var += (l - mean) * (l - mean) / lum.size();
        spread = std::sqrt(var);
        far.clear();
        for (int y = 90; y <= 91; ++y)
            for (int x = 140; x < 180; ++x) far.push_back(buf.At(x, y));
    };
    float still = 0, fast = 0;
    std::vector<uint32_t> farStill, farFast;
    look(0.0f, still, farStill);
    look(0.9f, fast, farFast);
    EXPECT_GT(still, 10.0f);  // sleepers and bed told apart
    EXPECT_LT(fast, still * 0.4f);
    EXPECT_EQ(farFast, farStill);
}
