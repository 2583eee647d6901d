/*
 * Checks which camera counts as the main one while objects are switched off, nested and destroyed,
 * and that shape names parse back to their shapes. Cameras enter a registry shared by the process,
 * so the tests use a Harness whose end removes them again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/Harness.h"

namespace {
// The component belongs to the new object, so callers remove it by destroying that object.
Camera* MakeCamera(const char* name, float depth) {
    auto* cam = GameObject::Create(name)->AddComponent<Camera>();
    cam->depth = depth;
    return cam;
}
}  // namespace

TEST(Camera, MainIsTheEnabledCameraOnAnActiveObjectWithTheHighestDepth) {
    Harness h;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* low = MakeCamera("follow", 0);
    Camera* high = MakeCamera("crash", 5);
    Camera* mid = MakeCamera("orbit", 2);
    EXPECT_EQ(Camera::main(), high);

    high->gameObject->SetActive(false);
    EXPECT_EQ(Camera::main(), mid);
    mid->SetEnabled(false);
    EXPECT_EQ(Camera::main(), low);

    // A camera under an inactive parent does not count either.
    GameObject* rig = GameObject::Create("rig");
    auto* child = GameObject::Create("cam", rig->transform)->AddComponent<Camera>();
    child->depth = 10;
    // Depth 10 beats "follow" at 0; "crash" and "orbit" are already switched off.
    EXPECT_EQ(Camera::main(), child);
    rig->SetActive(false);
    EXPECT_EQ(Camera::main(), low);

    Destroy(low->gameObject);
    EXPECT_EQ(Camera::main(), nullptr);  // destruction is pending: the camera no longer counts
    // The step lets the pending destruction finish before another camera is enabled.
    h.Step();
    mid->SetEnabled(true);
    EXPECT_EQ(Camera::main(), mid);
}

TEST(Camera, RegistryForgetsDestroyedCameras) {
    // Declared outside the block so that it outlives the Harness, whose destructor has to clear
    // both cameras.
    size_t before;
    {
        Harness h;
        before = Camera::allCameras().size();
        MakeCamera("a", 0);
        MakeCamera("b", 1);
        EXPECT_EQ(Camera::allCameras().size(), before + 2);
    }
    EXPECT_EQ(Camera::allCameras().size(), before);
}

TEST(ShapeRenderer, ShapeNamesRoundTrip) {
    for (auto s : {ShapeRenderer::Shape::Box, ShapeRenderer::Shape::Cylinder, ShapeRenderer::Shape::Sphere,
                   ShapeRenderer::Shape::Plane, ShapeRenderer::Shape::Cone}) {
        ShapeRenderer::Shape parsed{};
        ASSERT_TRUE(ShapeRenderer::ParseShape(ShapeRenderer::ShapeName(s), parsed));
        EXPECT_EQ(parsed, s);
    }
    // A preset value shows that a failed parse leaves its output untouched.
    ShapeRenderer::Shape out = ShapeRenderer::Shape::Sphere;
    EXPECT_FALSE(ShapeRenderer::ParseShape("Teapot", out));
    EXPECT_EQ(out, ShapeRenderer::Shape::Sphere);
}
