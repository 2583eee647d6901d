#include <gtest/gtest.h>

#include <cstdlib>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/PixelBuffer.h"
#include "app/desktop/RenderTestScene.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/TrackMesher.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/Harness.h"

namespace {
struct RgbSample {
    int r, g, b;
};
RgbSample Rgb(uint32_t p) { return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)}; }

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        buf.Resize(320, 180);
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform->localPosition = {0, 2, -10};
    }
    void TearDown() override {
        if (const char* dir = std::getenv("JX_TEST_PNG_DIR"))
            buf.WritePng(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    ShapeRenderer* AddBox(Vector3 pos, Color color) {
        auto* sr = GameObject::Create("box")->AddComponent<ShapeRenderer>();
        sr->transform->localPosition = pos;
        sr->color = color;
        return sr;
    }
    Harness h;
    PixelBuffer buf;
    SceneRenderer renderer;
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(SceneRendererTest, SkyAboveGroundBelowBoxInFront) {
    AddBox({0, 2, 0}, Color::red())->size = {3, 3, 3};
    renderer.Render(buf);
    RgbSample sky = Rgb(buf.At(160, 2));
    EXPECT_GT(sky.b, sky.r);  // blue sky at the top
    RgbSample ground = Rgb(buf.At(20, 175));
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);
    RgbSample box = Rgb(buf.At(160, 90));  // the camera looks straight at the box's middle
    EXPECT_GT(box.r, 100);
    EXPECT_LT(box.g, 40);
    EXPECT_LT(box.b, 40);
    EXPECT_GT(renderer.stats().triangles, 0);
    EXPECT_LE(renderer.stats().triangles, 6);  // only the faces turned to the camera
}

TEST_F(SceneRendererTest, LevelSizedSceneRendersWithTracksAndHud) {
    Destroy(camera->gameObject);
    h.Step();
    RenderTestScene::Build();
    RenderTestScene::BuildHud();
    h.Step();
    DesktopRenderer r;
    buf.Resize(1280, 720);
    r.Render(buf);
    EXPECT_GT(r.scene().stats().triangles, 1000);
    EXPECT_GT(r.tracks().triangleCount(), 1000u);  // main line and branch
    EXPECT_GE(r.ui().drawnElements(), 8);
}
