// Level 1 drawn on the GPU as a player sees it, checked by where things are (regions and colours
// with some tolerance, never byte for byte): the train in front of the follow camera, the track
// running on ahead of it, the cab's HUD over the view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/GlContext.h"
#include "app/desktop/Mat4.h"
#include "app/desktop/Snapshot.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

namespace {
struct Px {
    int r, g, b;
};
bool Grass(Px p) { return p.g > p.r + 15 && p.g > p.b + 15; }
bool Sky(Px p) { return p.b > p.r + 25 && p.b > 140; }
}  // namespace

TEST(GameFrame, TheTrainTheTrackAndTheHudAreWhereTheyBelong) {
    ASSERT_NE(GlContext::Shared(), nullptr);
    GameplayScene g;
    ASSERT_TRUE(g.Load(1)) << g.error;
    ASSERT_TRUE(g.PastTheIntro());
    g.Drive(300, [] { return false; });
    const int W = 1280, H = 720;
    Screen::width = W, Screen::height = H;
    Snapshot shot;
    {
        DesktopRenderer renderer;
        renderer.Render(W, H);
        renderer.Read(shot);
        EXPECT_LE(renderer.drawCalls(), 300);
        if (const char* dir = std::getenv("JX_TEST_PNG_DIR")) shot.WritePng(std::string(dir) + "/game-frame.png");
    }
    auto at = [&](int x, int y) {
        uint32_t c = shot.At(std::clamp(x, 0, W - 1), std::clamp(y, 0, H - 1));
        return Px{static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255), static_cast<int>(c & 255)};
    };
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Transform* ct = cam->transform;
    const Mat4 view = Mat4::View(ct->position(), ct->right(), ct->up(), ct->forward());
    const float focal = H * 0.5f / std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    auto project = [&](Vector3 w, int& x, int& y) {
        Vector3 p = view.Point(w);
        x = static_cast<int>(W * 0.5f + p.x / p.z * focal);
        y = static_cast<int>(H * 0.5f - p.y / p.z * focal);
        return p.z > 0 && x >= 0 && x < W && y >= 0 && y < H;
    };
    // The train: the follow camera looks down on it from behind, so the middles of its parts
    // that are on screen lie in the lower half, about the centre, in the train's own colours.
    TrainManager* train = GameplayScene::Train();
    ASSERT_NE(train, nullptr);
    int onScreen = 0, trainPixels = 0, x = 0, y = 0;
    std::vector<Vector3> parts;
    for (MeshRenderer* mr : train->gameObject->GetComponentsInChildren<MeshRenderer>()) {
        const Mesh& m = mr->mesh();
        parts.push_back(mr->transform->TransformPoint((m.boundsMin + m.boundsMax) * 0.5f));
    }
    for (ShapeRenderer* sr : train->gameObject->GetComponentsInChildren<ShapeRenderer>())
        parts.push_back(sr->transform->TransformPoint(sr->center));
    Vector3 middle;
    for (const Vector3& p : parts) {
        middle += p / static_cast<float>(parts.size());
        if (!project(p, x, y)) continue;
        ++onScreen;
        EXPECT_GT(y, H / 2);
        EXPECT_NEAR(x, W / 2, W / 6);
        trainPixels += !Grass(at(x, y)) && !Sky(at(x, y));
    }
    EXPECT_GE(onScreen, 1);
    EXPECT_EQ(trainPixels, onScreen);
    // The track ahead (level 1 starts on a straight): bed, sleepers and rails, not grass, at
    // points 25 to 60 m on from the train along the camera's heading, at the ground.
    Vector3 ahead = Vector3{ct->forward().x, 0, ct->forward().z}.normalized();
    int track = 0, seen = 0;
    for (float d = 25; d <= 60; d += 5) {
        if (!project(Vector3{middle.x, 0.1f, middle.z} + ahead * d, x, y)) continue;
        ++seen;
        track += !Grass(at(x, y)) && !Sky(at(x, y));
    }
    EXPECT_GE(seen, 5);
    EXPECT_GE(track, seen - 1);
    // The HUD: the SPEED caption's white letters inside its rect, the sky or ground around it.
    const Text* caption = nullptr;
    for (Text* t : FindObjectsOfType<Text>())
        if (t->text == "SPEED" && t->gameObject->activeInHierarchy()) caption = t;
    ASSERT_NE(caption, nullptr);
    auto* rt = caption->GetComponent<RectTransform>();
    Rect r = rt->CanvasRect();
    Vector2 a = rt->canvas()->CanvasToScreen(r.min()), b = rt->canvas()->CanvasToScreen(r.max());
    int white = 0;
    for (int py = H - static_cast<int>(b.y); py < H - static_cast<int>(a.y); ++py)
        for (int px = static_cast<int>(a.x); px < static_cast<int>(b.x); ++px) {
            Px p = at(px, py);
            white += p.r > 230 && p.g > 230 && p.b > 230;
        }
    EXPECT_GT(white, 30);
}
