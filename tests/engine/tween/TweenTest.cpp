/*
 * Steps a fixed-length frame loop and compares the animated value, the completion callback and the
 * active tween count at chosen frames. The fixture makes a panel with a RectTransform; tests start
 * tweens on it, on its components or on plain floats, then advance time through the harness. The
 * handle returned at creation chains settings and can query or kill the tween. The default ease is
 * static state shared by the tests, so teardown puts it back.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

namespace {

class TweenTest : public ::testing::Test {
public:
    void SetUp() override {
        go = GameObject::Create("Panel");
        rt = go->AddComponent<RectTransform>();
    }
    void TearDown() override { Eases::defaultEase = Ease::OutQuad; }
    // One step is 0.1 s of unscaled time, so a 1.0 s tween is half done after five steps.
    Harness h{0.1f};
    GameObject* go = nullptr;
    RectTransform* rt = nullptr;
};

TEST_F(TweenTest, ReachesItsTargetExactlyAtItsDuration) {
    int done = 0;
    Tween::AnchorPos(rt, {100, 50}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    h.Step(5);
    EXPECT_NEAR(rt->anchoredPosition.x, 50, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 25, 1e-3f);
    h.Step(4);
    EXPECT_LT(rt->anchoredPosition.x, 100);
    EXPECT_EQ(done, 0);
    h.Step(1);
    EXPECT_EQ(rt->anchoredPosition, (Vector2{100, 50}));
    EXPECT_EQ(done, 1);
    h.Step(20);
    EXPECT_EQ(done, 1);  // once
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TheDefaultEaseAppliesAndCanBeChanged) {
    float a = 0, b = 0;
    // This tween keeps OutQuad although the default changes before a frame has run, so the ease is
    // fixed at creation: 1 - 0.5 * 0.5 = 0.75.
    Tween::Float(0, 1, 1.0f, [&](float v) { a = v; });
    Eases::defaultEase = Ease::Linear;
    Tween::Float(0, 1, 1.0f, [&](float v) { b = v; });
    h.Step(5);
    EXPECT_NEAR(a, 0.75f, 1e-4f);  // OutQuad at half way
    EXPECT_NEAR(b, 0.5f, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    Time::timeScale = 0;
    float scaled = 0, real = 0;
    Tween::Float(0, 1, 1.0f, [&](float v) { scaled = v; });
    Tween::Float(0, 1, 1.0f, [&](float v) { real = v; }).SetUpdate(true);
    h.Step(10);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    // At scale 2 a step counts as 0.2 s, so five steps cover the whole second that the paused
    // frames left untouched.
    Time::timeScale = 2;
    h.Step(5);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, ADestroyedTargetDropsItsTweens) {
    int done = 0;
    Tween::Scale(go->transform, 2.0f, 1.0f).OnComplete([&] { ++done; });
    auto* img = go->AddComponent<Image>();
    Tween::Alpha(img, 0, 1.0f).OnComplete([&] { ++done; });
    // The alpha tween counts under the image, not the transform, yet destroying the object drops
    // both without running either callback.
    EXPECT_EQ(Tween::CountTarget(go->transform), 1);
    h.Step(3);
    Destroy(go);
    h.Step(20);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenTheTweenStarts) {
    auto* group = go->AddComponent<CanvasGroup>();
    Tween t = Tween::Alpha(group, 0, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    h.Step(3);
    EXPECT_EQ(group->alpha, 1.0f);
    group->alpha = 0.8f;  // changed during the delay: the tween starts from here
    h.Step(2);
    EXPECT_TRUE(t.IsActive());
    // The delay is used up after five steps, so these two are 0.2 s of 0.5 s: 0.8 * (1 - 0.4) =
    // 0.48. A start value read at creation would give 0.6.
    h.Step(2);
    EXPECT_NEAR(group->alpha, 0.48f, 1e-4f);  // 0.8 -> 0 two fifths of the way
    h.Step(3);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    int done = 0;
    Tween a = Tween::LocalMove(go->transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    h.Step(3);
    a.Kill();
    h.Step(10);
    EXPECT_NEAR(go->transform->localPosition.x, 3, 1e-4f);
    EXPECT_EQ(done, 0);

    Tween b = Tween::LocalMove(go->transform, {20, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    // Kill(true) sets the end value and runs the callback at once, with no step between, while the
    // plain Kill above leaves x at 3 and runs nothing.
    b.Kill(true);
    EXPECT_EQ(go->transform->localPosition, (Vector3{20, 0, 0}));
    EXPECT_EQ(done, 1);
    b.Kill(true);  // a spent handle is inert
    b.SetDelay(3).OnComplete([&] { done = 100; });
    EXPECT_EQ(done, 1);

    Tween::Rotate(go->transform, {0, 90, 0}, 1.0f);
    Tween::Scale(go->transform, 3.0f, 1.0f);
    EXPECT_EQ(Tween::KillTarget(go->transform), 2);
    EXPECT_EQ(Tween::CountTarget(go->transform), 0);
}

TEST_F(TweenTest, LoopsAndYoyo) {
    int done = 0;
    float v = 0;
    Tween::Float(0, 1, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++done;
    });
    // Two yoyo loops take 2 s: up to 1 at step ten, back through 0.5 at fifteen and down to the
    // start value at twenty, with one completion for the whole run.
    h.Step(10);
    EXPECT_EQ(v, 1.0f);
    h.Step(5);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    EXPECT_EQ(done, 0);
    h.Step(5);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(done, 1);

    Tween forever = Tween::Float(0, 1, 0.5f, [&](float x) { v = x; }).SetLoops(-1);
    h.Step(100);
    EXPECT_TRUE(forever.IsActive());
    // The callback refers to the local v, so the endless tween is ended before v goes out of
    // scope.
    forever.Kill();
}

TEST_F(TweenTest, RotationAndColour) {
    Tween::Rotate(go->transform, {0, 90, 0}, 1.0f);
    auto* img = go->AddComponent<Image>();
    Tween::Color(img, Color::red(), 1.0f);
    Tween::Rotate(GameObject::Create("Wheel")->transform, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360);
    h.Step(10);
    EXPECT_NEAR(go->transform->localEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(img->color, Color::red());
}

// A tween made during a frame's Update moves on from the next frame and lasts its full duration.
class Starter : public Component {
public:
    void Update() override {
        if (made) return;
        made = true;
        startTime = Time::time;
        Tween::Float(0, 1, 1.0f, [](float) {}).OnComplete([this] { endTime = Time::time; });
    }
    bool made = false;
    float startTime = -1, endTime = -1;
};

TEST_F(TweenTest, ATweenMadeInUpdateLastsItsFullDuration) {
    auto* s = go->AddComponent<Starter>();
    h.Step(20);
    // If the tween also advanced in the frame that made it, the difference would be 0.9.
    EXPECT_NEAR(s->endTime - s->startTime, 1.0f, 1e-4f);
}

// A completion callback may install another engine module in the middle of the frame loop.
class LateSystem : public EngineSystem {
public:
    void EndFrame() override { ++endFrames; }
    int endFrames = 0;
};

TEST_F(TweenTest, ACallbackMayInstallASystemMidFrame) {
    // Static, so that the captureless callback can name it; the count is reset because the object
    // outlives one run of the test.
    static LateSystem late;
    late.endFrames = 0;
    Tween::Float(0, 1, 0.1f, [](float) {}).OnComplete([] { Engine::AddSystem(&late); });
    h.Step(1);
    EXPECT_EQ(late.endFrames, 1);  // already part of this frame's end
    Engine::RemoveSystem(&late);
}

TEST_F(TweenTest, MissingTargetsGiveAnInertHandle) {
    Tween t = Tween::AnchorPos(nullptr, {1, 1}, 1.0f);
    EXPECT_FALSE(t.IsActive());
    t.SetEase(Ease::OutBack).Kill(true);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
