// A level's time of day holds while it is active and gives the scene's look back when it goes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/Harness.h"

TEST(Atmosphere, HoldsTheLookWhileActiveAndGivesItBack) {
    Harness h;
    RenderSettings::Reset();
    RenderSettings::fogEndDistance = 700;
    GameObject* level = GameObject::Create("level");
    level->SetActive(false);
    auto* night = level->AddComponent<Atmosphere>();
    night->skyTopColor = Color::black();
    night->fogEndDistance = 200;
    night->ambientIntensity = 0.1f;
    Material* grass = Material::Get("grass");
    RenderSettings::groundMaterial = grass;

    level->SetActive(true);
    h.Step();
    EXPECT_EQ(RenderSettings::skyTopColor, Color::black());
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 200);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 0.1f);
    EXPECT_EQ(RenderSettings::groundMaterial, grass);  // none of its own: the scene's stays

    level->SetActive(false);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 700);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 0.4f);

    // One with a ground of its own lays it while active.
    night->groundMaterial = Material::Get("dry");
    level->SetActive(true);
    EXPECT_EQ(RenderSettings::groundMaterial, night->groundMaterial);
    level->SetActive(false);
    EXPECT_EQ(RenderSettings::groundMaterial, grass);
    RenderSettings::Reset();
}
